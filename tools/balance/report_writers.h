#pragma once
// The simulator's outputs: a summary table for the terminal, the whole
// report as JSON, the unlock table as CSV, and one HTML page with the plots
// that opens offline (Chart.js is written into the page).
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tools/balance/analysis.h"

namespace redline::balance {

// "1:02:03" for an hour and more, "12:34" below, "-" for nothing.
std::string Clock(std::optional<double> seconds);

// One table per profile, a column per variant (A/B, a sweep's values).
void WriteSummary(std::ostream& out, const std::vector<GroupReport>& groups);

nlohmann::json ReportJson(const std::vector<GroupReport>& groups);
void WriteUnlockCsv(std::ostream& out, const std::vector<GroupReport>& groups);
// `chartJs`: the library's text, put into the page as it is.
void WriteHtml(std::ostream& out, const std::vector<GroupReport>& groups, const std::string& chartJs,
               const std::string& title);

}  // namespace redline::balance
