// Choosing one accelerator letter per menu item.
#include "uAccelerators.h"

#include <QHash>
#include <QSet>

#include <optional>

namespace {

// The position of the mark's "&" in Caption; none without one.
std::optional<qsizetype> MarkOf(const QString& Caption)
{
    for (qsizetype I = 0; I + 1 < Caption.size(); ++I) {
        if (Caption[I] != u'&')
            continue;
        if (Caption[I + 1] != u'&')
            return I;
        ++I;  // "&&" is a plain "&"
    }
    return std::nullopt;
}

// The positions of the caption's shown letters and digits, word starts first.
QList<qsizetype> Candidates(const QString& Caption)
{
    QList<qsizetype> Starts, Others;
    bool WordStart = true;
    for (qsizetype I = 0; I < Caption.size(); ++I) {
        const QChar C = Caption[I];
        if (C == u'&' && I + 1 < Caption.size() && Caption[I + 1] == u'&') {
            ++I;
            WordStart = true;
            continue;
        }
        if (C.isLetterOrNumber())
            (WordStart ? Starts : Others).append(I);
        WordStart = !C.isLetterOrNumber();
    }
    return Starts + Others;
}

// Letters go to items as in a bipartite matching: an item takes its first free letter, and when
// none is free, an earlier item gives its letter up for another free one of its own, so that no
// item goes without while some way of giving every item a letter exists.
class TLetterMatch {
public:
    TLetterMatch(const QStringList& Captions, const QSet<QChar>& Reserved) : FCaptions(Captions), FReserved(Reserved) {}

    void Assign(qsizetype Item)
    {
        QSet<QChar> Visited;
        Take(Item, Visited);
    }
    // The caption with its assigned letter marked; unchanged without one.
    QString Marked(qsizetype Item) const
    {
        const auto Found = FPosition.find(Item);
        if (Found == FPosition.end())
            return FCaptions[Item];
        return FCaptions[Item].left(*Found) + u'&' + FCaptions[Item].mid(*Found);
    }

private:
    bool Take(qsizetype Item, QSet<QChar>& Visited)
    {
        const QList<qsizetype> Places = Candidates(FCaptions[Item]);
        for (qsizetype Place : Places) {
            const QChar Key = FCaptions[Item][Place].toLower();
            if (!FReserved.contains(Key) && !FOwner.contains(Key))
                return Give(Item, Key, Place);
        }
        for (qsizetype Place : Places) {
            const QChar Key = FCaptions[Item][Place].toLower();
            if (FReserved.contains(Key) || Visited.contains(Key))
                continue;
            Visited.insert(Key);
            if (Take(FOwner.value(Key), Visited))
                return Give(Item, Key, Place);
        }
        return false;
    }
    bool Give(qsizetype Item, QChar Key, qsizetype Place)
    {
        FOwner[Key] = Item;
        FPosition[Item] = Place;
        return true;
    }

    const QStringList& FCaptions;
    const QSet<QChar>& FReserved;
    QHash<QChar, qsizetype> FOwner;
    QHash<qsizetype, qsizetype> FPosition;
};

} // namespace

QStringList AddAccelerators(const QStringList& Captions)
{
    QStringList Result = Captions;
    QSet<QChar> Used;
    QList<qsizetype> Open;
    for (qsizetype I = 0; I < Result.size(); ++I) {
        const std::optional<qsizetype> Mark = MarkOf(Result[I]);
        if (Mark) {
            const QChar Key = Result[I][*Mark + 1].toLower();
            if (!Used.contains(Key)) {
                Used.insert(Key);
                continue;
            }
            Result[I].remove(*Mark, 1);
        }
        Open.append(I);
    }
    TLetterMatch Match(Result, Used);
    for (qsizetype I : Open)
        Match.Assign(I);
    for (qsizetype I : Open)
        Result[I] = Match.Marked(I);
    return Result;
}
