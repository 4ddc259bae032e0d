#pragma once

#include <QString>

namespace Qelvo {

class TfrxMemoView;
class TfrxReport;

/**
 * Checks the [expressions] of a text object without data: syntax, data bands
 * named by aggregates, and, when the report knows its data sets, the data sets
 * and fields it names. Returns the first problem, empty when there is none.
 */
QString checkExpressions(const TfrxMemoView& memo, const TfrxReport& report);

} // namespace Qelvo
