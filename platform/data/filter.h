#pragma once
// The client-side filter of a dataset: a parsed condition such as
//   TypOperacji=1
//   Grupa LIKE '01*' AND (Symbol <> 'X' OR Ilosc >= 2.5)
//   Opis IS NULL
// Operands are field names (plain, [bracketed] or "quoted"), 'texts' ('' for an apostrophe),
// numbers with "." as the decimal point, NULL, TRUE and FALSE. Operators: = <> != < > <= >=,
// LIKE (with * or % for any run and ? or _ for one character), IS [NOT] NULL, NOT, AND, OR.
// A text compared with "=" that ends in "*" matches every value starting with the rest
// (unless partial comparison is switched off).
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/variant.h"

namespace plat {

class TDataSet;

class FilterExpression {
public:
    struct Node;
    // Raises EDatabaseError "Invalid filter expression: ..." on a syntax error.
    static std::shared_ptr<FilterExpression> Parse(const std::string& text);
    // Evaluates the condition on a row of the dataset (values in field order). Unknown field
    // names raise "Field '%s' not found".
    bool Evaluate(const TDataSet& dataSet, const std::vector<Variant>& values,
                  bool caseInsensitive, bool partialCompare) const;

    // LIKE matching of a text against a pattern (see above); used by the filter and by tests.
    static bool LikeMatch(const std::string& text, const std::string& pattern, bool caseInsensitive);

private:
    std::shared_ptr<Node> root_;
};

} // namespace plat
