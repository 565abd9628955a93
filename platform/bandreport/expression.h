#pragma once
// Expressions of report controls and group bands.
//
//   literals      12, 3.5, 'text' ('' inside a text is one apostrophe)
//   fields        Name or DataSet.Name (the data set's component name, any case)
//   operators     + (adds numbers; joins texts when either side is a text), -, *, /,
//                 unary -, parentheses
//   aggregates    SUM(x), COUNT: the sum of x over the records added since the last reset
//                 (empty values skipped) and the number of those records
//
// A text field without a value counts as the empty text, so joining texts never loses the
// whole result to one empty field.
#include <memory>
#include <string>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/variant.h"

namespace plat {

class TDataSet;

VK_DECLARE_EXCEPTION(EReportExpressionError, Exception)

class TReportExpression {
public:
    TReportExpression();
    ~TReportExpression();
    TReportExpression(const TReportExpression&) = delete;
    TReportExpression& operator=(const TReportExpression&) = delete;

    // Parses the text; an empty text has the value Null. Raises EReportExpressionError
    // ("Error in expression '<text>': <reason>") and keeps the previous expression.
    void SetText(const std::string& text);
    const std::string& Text() const { return text_; }

    // Resolves the field references against the data set (nullptr: none). Raises
    // EReportExpressionError for an unknown field or data set name.
    void Bind(const TDataSet* dataSet);
    // The value at the data set's current record.
    Variant Value() const;

    bool HasAggregate() const;
    // Adds the current record to every aggregate of the expression.
    void Accumulate();
    void Reset();

    struct Node;

private:
    std::string text_;
    std::unique_ptr<Node> root_;
};

} // namespace plat
