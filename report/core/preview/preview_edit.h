#pragma once
// What the preview does with the report around its pages: the copy of a prepared page that the
// designer edits, the geometry given to every template page, and opening the designer on the
// template the pages came from.
#include <memory>

namespace report {

class TfrxReport;
class TfrxReportPage;
class TfrxCustomPreviewPages;

// A report of its own holding a copy of the page (a dot-matrix page stays one) with every
// object placed on the page itself: bands are dropped, positions made absolute, data links and
// restrictions cleared, bottom and client alignment undone.
std::unique_ptr<TfrxReport> frxMakeEditCopy(TfrxReportPage& source);
// Orientation, paper and margins of one page given to another.
void frxCopyPageGeometry(const TfrxReportPage& from, TfrxReportPage& to);
// The designer opened on the template pages the prepared pages were made from (they stay with
// the prepared pages). Without a designer nothing happens.
void frxDesignSourcePages(TfrxReport& report, TfrxCustomPreviewPages& pages);

} // namespace report
