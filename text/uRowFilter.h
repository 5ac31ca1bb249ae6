// What a list shows of its rows: a filter on the texts of a row's cells, implemented by the
// text filter of the find dialog and used by the grid view.
#pragma once

#include <QString>

#include <functional>

class TRowFilter {
public:
    virtual ~TRowFilter() = default;
    // An empty filter lets every row pass.
    virtual bool IsEmpty() const = 0;
    // A row passes when any of its cell texts is accepted.
    virtual bool Accept(const QString& Text) const = 0;
    // Called after every change of the filter; the list filters its rows again.
    std::function<void()> OnUpdate;
};
