#include "tools/balance/report_writers.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

namespace redline::balance {
namespace {

using nlohmann::json;

std::string Fixed(double value, int decimals = 2) {
  return fmt::format("{:.{}f}", value, decimals);
}

std::string Bands(const Percentiles& p) {
  return Clock(p.p10) + " / " + Clock(p.p50) + " / " + Clock(p.p90);
}

std::string Shares(const Percentiles& p) {
  auto one = [](std::optional<double> v) { return v ? Fixed(*v) : std::string("-"); };
  return one(p.p10) + " / " + one(p.p50) + " / " + one(p.p90);
}

json Optional(std::optional<double> value) {
  return value ? json(*value) : json();
}

json PercentilesJson(const Percentiles& p) {
  return {{"p10", Optional(p.p10)}, {"p50", Optional(p.p50)}, {"p90", Optional(p.p90)}};
}

struct Row {
  std::string name;
  std::function<std::string(const GroupReport&)> cell;
};

std::vector<Row> SummaryRows(const std::vector<const GroupReport*>& columns) {
  std::vector<Row> rows;
  rows.push_back({"players, span", [](const GroupReport& g) { return fmt::format("{}, {}", g.players, Clock(g.spanSeconds)); }});
  rows.push_back({"gift p50", [](const GroupReport& g) { return Clock(g.firstGift.p50); }});
  rows.push_back({"first purchase p50", [](const GroupReport& g) { return Clock(g.firstPurchase.p50); }});
  rows.push_back({"first race p50", [](const GroupReport& g) { return Clock(g.firstRace.p50); }});
  for (int bike = 1; bike < GameSettings::kBikeCount; ++bike)
    rows.push_back({fmt::format("bike {} p10/p50/p90", bike + 1), [bike](const GroupReport& g) {
                      return Bands(g.unlock[std::size_t(bike)]) +
                             (g.unlockedBy[std::size_t(bike)] < g.players
                                  ? fmt::format(" ({}/{})", g.unlockedBy[std::size_t(bike)], g.players)
                                  : std::string());
                    }});
  std::set<std::pair<double, double>> phases;
  for (const GroupReport* g : columns)
    for (const Phase& phase : g->phases) phases.insert({phase.fromSeconds, phase.toSeconds});
  for (const auto& [from, to] : phases)
    rows.push_back({fmt::format("purchases/min {}-{}", Clock(from), Clock(to)), [from = from](const GroupReport& g) {
                      for (const Phase& phase : g.phases)
                        if (phase.fromSeconds == from) return Fixed(phase.purchasesPerMinute);
                      return std::string("-");
                    }});
  rows.push_back({"longest wait for a purchase p50/p90", [](const GroupReport& g) {
                    return Clock(g.longestPurchaseWait.p50) + " / " + Clock(g.longestPurchaseWait.p90);
                  }});
  rows.push_back({"time between races p10/p50/p90 (to the last bike)", [](const GroupReport& g) { return Bands(g.raceGap); }});
  rows.push_back({"prize / next purchase p10/p50/p90 (to the last bike)", [](const GroupReport& g) { return Shares(g.prizeShare); }});
  rows.push_back({"prize / next purchase lowest (to the last bike)", [](const GroupReport& g) { return Fixed(g.prizeShareMin, 3); }});
  for (int bike = 0; bike + 1 < GameSettings::kBikeCount; ++bike)
    rows.push_back({fmt::format("prize / next on bike {} lowest, p50", bike + 1), [bike](const GroupReport& g) {
                      const auto& p = g.prizeShareOnBike[std::size_t(bike)];
                      return p.p50 ? Fixed(g.prizeShareMinOnBike[std::size_t(bike)], 3) + ", " + Fixed(*p.p50)
                                   : std::string("-");
                    }});
  rows.push_back({"wins with prize < 1/4 of next (to the last bike)", [](const GroupReport& g) { return Fixed(100.0 * g.winsBelowQuarter, 1) + "%"; }});
  std::set<std::string> placements;
  for (const GroupReport* g : columns) {
    for (const auto& [placement, rate] : g->advertsPerHour) placements.insert(placement);
    for (const auto& [placement, rate] : g->advertsAskedPerHour) placements.insert(placement);
  }
  for (const std::string& placement : placements)
    rows.push_back({"adverts/h " + placement, [placement](const GroupReport& g) {
                      auto shown = g.advertsPerHour.find(placement);
                      return Fixed(shown != g.advertsPerHour.end() ? shown->second : 0.0, 1);
                    }});
  rows.push_back({fmt::format("stalls in the first 2 h (players, count)"), [](const GroupReport& g) {
                    return fmt::format("{}, {}", g.playersStalledEarly, g.stallsEarly);
                  }});
  rows.push_back({"longest stall first 2 h / all", [](const GroupReport& g) {
                    return Clock(g.longestStallEarly) + " / " + Clock(g.longestStall);
                  }});
  rows.push_back({"stalls first 2 h began p10/p50/p90", [](const GroupReport& g) { return Bands(g.stallStarts); }});
  rows.push_back({"races/h after the last bike", [](const GroupReport& g) { return Fixed(g.racesPerHourAfterLastBike, 1); }});
  rows.push_back({"prize after the last bike p50", [](const GroupReport& g) {
                    return g.prizeAfterLastBike.p50 ? fmt::format("{:.0f}", *g.prizeAfterLastBike.p50) : std::string("-");
                  }});
  rows.push_back({"prize / next after the last bike p10/p50/p90",
                  [](const GroupReport& g) { return Shares(g.prizeShareAfterLastBike); }});
  rows.push_back({"wallet lowest / highest", [](const GroupReport& g) { return fmt::format("{} / {}", g.lowestMoney, g.highestMoney); }});
  rows.push_back({"failed players", [](const GroupReport& g) { return std::to_string(g.failures.size()); }});
  return rows;
}

std::vector<std::string> ProfilesInOrder(const std::vector<GroupReport>& groups) {
  std::vector<std::string> names;
  for (const GroupReport& g : groups)
    if (std::find(names.begin(), names.end(), g.profile) == names.end()) names.push_back(g.profile);
  return names;
}

std::vector<const GroupReport*> ColumnsOf(const std::vector<GroupReport>& groups, const std::string& profile) {
  std::vector<const GroupReport*> columns;
  for (const GroupReport& g : groups)
    if (g.profile == profile) columns.push_back(&g);
  return columns;
}

std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

std::string Clock(std::optional<double> seconds) {
  if (!seconds) return "-";
  const long long whole = std::llround(std::max(0.0, *seconds));
  if (whole >= 3600) return fmt::format("{}:{:02}:{:02}", whole / 3600, whole / 60 % 60, whole % 60);
  return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

void WriteSummary(std::ostream& out, const std::vector<GroupReport>& groups) {
  for (const std::string& profile : ProfilesInOrder(groups)) {
    const std::vector<const GroupReport*> columns = ColumnsOf(groups, profile);
    const std::vector<Row> rows = SummaryRows(columns);
    std::vector<std::vector<std::string>> cells;
    std::vector<std::size_t> widths(columns.size() + 1, 0);
    std::vector<std::string> header{"profile " + profile};
    for (const GroupReport* g : columns) header.push_back(g->variant);
    cells.push_back(header);
    for (const Row& row : rows) {
      std::vector<std::string> line{row.name};
      for (const GroupReport* g : columns) line.push_back(row.cell(*g));
      cells.push_back(line);
    }
    for (const auto& line : cells)
      for (std::size_t i = 0; i < line.size(); ++i) widths[i] = std::max(widths[i], line[i].size());
    for (std::size_t r = 0; r < cells.size(); ++r) {
      for (std::size_t i = 0; i < cells[r].size(); ++i)
        out << (i ? "  " : "") << fmt::format("{:<{}}", cells[r][i], i + 1 < cells[r].size() ? widths[i] : 0);
      out << '\n';
      if (r == 0) {
        std::size_t total = 0;
        for (std::size_t w : widths) total += w + 2;
        out << std::string(total - 2, '-') << '\n';
      }
    }
    for (const GroupReport* g : columns)
      for (const std::string& failure : g->failures) out << g->variant << ": " << failure << '\n';
    out << '\n';
  }
}

json ReportJson(const std::vector<GroupReport>& groups) {
  json all = json::array();
  for (const GroupReport& g : groups) {
    json unlock = json::array();
    for (std::size_t bike = 0; bike < g.unlock.size(); ++bike) {
      json entry = PercentilesJson(g.unlock[bike]);
      entry["bike"] = bike + 1;
      entry["players"] = g.unlockedBy[bike];
      unlock.push_back(entry);
    }
    json phases = json::array();
    for (const Phase& phase : g.phases)
      phases.push_back({{"from", phase.fromSeconds}, {"to", phase.toSeconds}, {"purchasesPerMinute", phase.purchasesPerMinute}});
    json gapsOnBike = json::array();
    for (const Percentiles& p : g.raceGapOnBike) gapsOnBike.push_back(PercentilesJson(p));
    auto bands = [](const std::vector<Band>& series) {
      json out = json::array();
      for (const Band& b : series) out.push_back({b.seconds, b.p10, b.p50, b.p90});
      return out;
    };
    all.push_back({{"variant", g.variant},
                   {"profile", g.profile},
                   {"players", g.players},
                   {"spanSeconds", g.spanSeconds},
                   {"failures", g.failures},
                   {"unlockSeconds", unlock},
                   {"firstGiftSeconds", PercentilesJson(g.firstGift)},
                   {"firstPurchaseSeconds", PercentilesJson(g.firstPurchase)},
                   {"firstRaceSeconds", PercentilesJson(g.firstRace)},
                   {"phases", phases},
                   {"longestPurchaseWaitSeconds", PercentilesJson(g.longestPurchaseWait)},
                   {"raceGapSeconds", PercentilesJson(g.raceGap)},
                   {"raceGapSecondsByBike", gapsOnBike},
                   {"prizeShare", PercentilesJson(g.prizeShare)},
                   {"prizeShareLowest", g.prizeShareMin},
                   {"prizeShareByBike", [&] {
                      json out = json::array();
                      for (std::size_t b = 0; b < g.prizeShareOnBike.size(); ++b) {
                        json entry = PercentilesJson(g.prizeShareOnBike[b]);
                        entry["lowest"] = g.prizeShareMinOnBike[b];
                        out.push_back(entry);
                      }
                      return out;
                    }()},
                   {"stallStartsSeconds", PercentilesJson(g.stallStarts)},
                   {"winsWithPrizeBelowQuarter", g.winsBelowQuarter},
                   {"advertsShownPerHour", g.advertsPerHour},
                   {"advertsAskedPerHour", g.advertsAskedPerHour},
                   {"stallBoundSeconds", g.stallBoundSeconds},
                   {"playersStalledInFirstTwoHours", g.playersStalledEarly},
                   {"stallsInFirstTwoHours", g.stallsEarly},
                   {"longestStallInFirstTwoHoursSeconds", g.longestStallEarly},
                   {"longestStallSeconds", g.longestStall},
                   {"racesPerHourAfterLastBike", g.racesPerHourAfterLastBike},
                   {"prizeAfterLastBike", PercentilesJson(g.prizeAfterLastBike)},
                   {"prizeShareAfterLastBike", PercentilesJson(g.prizeShareAfterLastBike)},
                   {"walletLowest", g.lowestMoney},
                   {"walletHighest", g.highestMoney},
                   {"moneyBands", bands(g.money)},
                   {"bikeBands", bands(g.bike)}});
  }
  return all;
}

void WriteUnlockCsv(std::ostream& out, const std::vector<GroupReport>& groups) {
  out << "variant,profile,bike,players_reached,players,p10_seconds,p50_seconds,p90_seconds\n";
  auto cell = [](std::optional<double> v) { return v ? fmt::format("{:.1f}", *v) : std::string(); };
  for (const GroupReport& g : groups)
    for (std::size_t bike = 0; bike < g.unlock.size(); ++bike)
      out << '"' << g.variant << "\",\"" << g.profile << "\"," << bike + 1 << ',' << g.unlockedBy[bike] << ','
          << g.players << ',' << cell(g.unlock[bike].p10) << ',' << cell(g.unlock[bike].p50) << ','
          << cell(g.unlock[bike].p90) << '\n';
}

void WriteHtml(std::ostream& out, const std::vector<GroupReport>& groups, const std::string& chartJs,
               const std::string& title) {
  out << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>" << Escape(title)
      << "</title>\n<style>body{font-family:sans-serif;margin:24px;max-width:1200px}"
         "table{border-collapse:collapse;margin:8px 0 24px}td,th{border:1px solid #bbb;padding:3px 8px;"
         "font-size:13px;text-align:left}th{background:#eee}.charts{display:grid;grid-template-columns:1fr 1fr;"
         "gap:16px}canvas{background:#fff}</style>\n"
         "<script>window.addEventListener('error', e => document.documentElement.setAttribute('data-error', "
         "String(e.message)));</script>\n<script>"
      << chartJs << "</script>\n</head><body>\n<h1>" << Escape(title) << "</h1>\n";
  for (const std::string& profile : ProfilesInOrder(groups)) {
    const std::vector<const GroupReport*> columns = ColumnsOf(groups, profile);
    out << "<h2>Profile " << Escape(profile) << "</h2>\n<table><tr><th></th>";
    for (const GroupReport* g : columns) out << "<th>" << Escape(g->variant) << "</th>";
    out << "</tr>\n";
    for (const Row& row : SummaryRows(columns)) {
      out << "<tr><td>" << Escape(row.name) << "</td>";
      for (const GroupReport* g : columns) out << "<td>" << Escape(row.cell(*g)) << "</td>";
      out << "</tr>\n";
    }
    out << "</table>\n";
  }
  out << "<div class=\"charts\" id=\"charts\"></div>\n<script>\nconst report = " << ReportJson(groups).dump()
      << ";\n"
         R"JS(const palette = ['#d62728','#1f77b4','#2ca02c','#ff7f0e','#9467bd','#8c564b','#e377c2','#17becf'];
function bandChart(title, group, key, color, yTitle, log) {
  const holder = document.createElement('div');
  const canvas = document.createElement('canvas');
  holder.appendChild(canvas);
  document.getElementById('charts').appendChild(holder);
  const points = group[key];
  const at = i => points.map(p => ({x: p[0] / 60, y: log ? Math.max(1, p[i]) : p[i]}));
  new Chart(canvas, {
    type: 'line',
    data: {datasets: [
      {label: 'p90', data: at(3), borderColor: color, borderWidth: 1, pointRadius: 0, fill: false},
      {label: 'p50', data: at(2), borderColor: color, borderWidth: 3, pointRadius: 0, fill: false},
      {label: 'p10', data: at(1), borderColor: color, borderWidth: 1, pointRadius: 0, backgroundColor: color + '33', fill: '-2'}]},
    options: {animation: false, parsing: false, plugins: {title: {display: true, text: title}},
      scales: {x: {type: 'linear', title: {display: true, text: 'minutes of play'}},
               y: {type: log ? 'logarithmic' : 'linear', title: {display: true, text: yTitle}}}}
  });
}
function unlockChart() {
  const holder = document.createElement('div');
  const canvas = document.createElement('canvas');
  holder.appendChild(canvas);
  document.getElementById('charts').appendChild(holder);
  const datasets = report.map((group, i) => ({
    label: group.variant + ' / ' + group.profile,
    data: group.unlockSeconds.filter(u => u.p50 !== null).map(u => ({x: u.p50 / 60, y: u.bike})),
    borderColor: palette[i % palette.length], backgroundColor: palette[i % palette.length], stepped: true}));
  new Chart(canvas, {type: 'line', data: {datasets},
    options: {animation: false, parsing: false,
      plugins: {title: {display: true, text: 'bike unlocked at (50th percentile)'}},
      scales: {x: {type: 'linear', title: {display: true, text: 'minutes of play'}},
               y: {min: 1, max: 6, title: {display: true, text: 'bike'}}}}});
}
unlockChart();
report.forEach((group, i) => {
  const color = palette[i % palette.length];
  bandChart('bike reached: ' + group.variant + ' / ' + group.profile, group, 'bikeBands', color, 'bike', false);
  bandChart('wallet: ' + group.variant + ' / ' + group.profile, group, 'moneyBands', color, 'money', true);
});
document.body.setAttribute('data-charts', String(Chart.instances ? Object.keys(Chart.instances).length : 0));
</script>
</body></html>
)JS";
}

}  // namespace redline::balance
