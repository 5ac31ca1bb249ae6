// The grid view as assistive technology sees it: a table of the rows that pass the filter, in
// their shown order, under a header row of the shown columns.
#pragma once

class QAccessibleInterface;
class TDView;

QAccessibleInterface* NewTableAccessible(TDView* View);
