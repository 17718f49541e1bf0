/*
 * Turns the figures a run collected into one JSON document. FiguresJson builds the whole tree from
 * the run context and then prints it; the helpers each make a part of it, Bulletin being shared by
 * the two main bulletins and, through NetworkBulletin, by the networks. A main bulletin that was
 * not written shows as null rather than as a missing key, and the ordered JSON type keeps keys in
 * the order they are set.
 */
#include "statusgen/figures/figures_json.h"

#include <cstddef>
#include <map>
#include <nlohmann/json.hpp>
#include <string_view>

#include "os/platform.h"
#include "statusgen/run_context.h"
#include "text/cp437.h"

namespace statusgen {

namespace {

using Json = nlohmann::ordered_json;

// dump() throws on strings that are not valid UTF-8, so code page 437 text has to be converted
// before it goes into the tree.
std::string Utf8(std::string_view cp437) { return text::Cp437ToUtf8(cp437); }

// A date or time, or null when the run has none.
Json TextOrNull(std::string_view text) { return text.empty() ? Json(nullptr) : Json(Utf8(text)); }

// nlohmann::json makes a braced list an object when every element is a pair starting with a
// string; otherwise it becomes an array.
Json Counts(const TableRow& row) { return Json{{"today", row.Today}, {"period", row.Period}}; }

Json Totals(const BulletinFigures& b) {
  return Json{{"first", TextOrNull(b.FirstDate)},
              {"last", TextOrNull(b.LastDate)},
              {"conferences", b.RowCount},
              {"today", b.TodayTotal},
              {"today_conferences", b.TodayConferences},
              {"period", b.PeriodTotal}};
}

Json Bulletin(RunContext& ctx, const BulletinFigures& b) {
  if (!b.Written) return nullptr;
  return Json{{"path", Utf8(b.Path)},
              {"host_path", Utf8(os::HostPath(ctx.sys, b.Path))},
              {"totals", Totals(b)}};
}

// Every conference once, with its counts of both passes; a pass that did
// not run gives null.
Json Conferences(const RunFigures& f) {
  Json list = Json::array();
  std::map<std::string, std::size_t> index;
  for (const TableRow& row : f.Export.Rows) {
    // list.size() is the position the next push takes. The key is the unconverted name, as in the
    // lookup for the Import rows.
    index.emplace(row.Name.str(), list.size());
    list.push_back(
        Json{{"name", Utf8(row.Name)},
             {"export", Counts(row)},
             {"import", f.Import.Written ? Json{{"today", 0}, {"period", 0}} : nullptr}});
  }
  for (const TableRow& row : f.Import.Rows) {
    auto it = index.find(row.Name.str());
    if (it != index.end()) {
      list[it->second]["import"] = Counts(row);
      continue;
    }
    list.push_back(Json{{"name", Utf8(row.Name)}, {"export", nullptr}, {"import", Counts(row)}});
  }
  return list;
}

Json NetworkBulletin(RunContext& ctx, const BulletinFigures& b) {
  Json rows = Json::array();
  for (const TableRow& row : b.Rows) {
    rows.push_back(Json{{"name", Utf8(row.Name)}, {"today", row.Today}, {"period", row.Period}});
  }
  Json out = Bulletin(ctx, b);
  // If Bulletin gave null, setting a key turns the null into an object with this key alone.
  out["conferences"] = std::move(rows);
  return out;
}

// One entry per network, in the order of the networks list; a network's
// Import bulletin joins the first entry of its name that has none yet.
Json Networks(RunContext& ctx) {
  Json list = Json::array();
  for (const NetworkBulletinFigures& n : ctx.Figures.Networks) {
    const char* pass = n.Import ? "import" : "export";
    Json* entry = nullptr;
    for (Json& e : list) {
      if (e["name"] == Utf8(n.Network) && e[pass].is_null()) {
        entry = &e;
        break;
      }
    }
    if (entry == nullptr) {
      list.push_back(Json{{"name", Utf8(n.Network)}, {"export", nullptr}, {"import", nullptr}});
      // Points into the array, which may move its elements when it grows, so it is used before the
      // next push and looked up anew for each bulletin.
      entry = &list.back();
    }
    (*entry)[pass] = NetworkBulletin(ctx, n.Bulletin);
  }
  return list;
}

Json LastMail(RunContext& ctx) {
  // Both conditions are needed: without a written Import pass, or with a total of 0 for today,
  // date and time are null and the counts 0, while the paths are given all the same.
  const bool written = ctx.Figures.Import.Written && ctx.TodayTotal > 0;
  return Json{{"path", Utf8(ctx.TransferBulletinPath)},
              {"host_path", Utf8(os::HostPath(ctx.sys, ctx.TransferBulletinPath))},
              {"written", written},
              {"date", written ? TextOrNull(ctx.LastImportDate) : Json(nullptr)},
              {"time", written ? TextOrNull(ctx.LastRunTime) : Json(nullptr)},
              {"today", written ? ctx.TodayTotal : 0},
              {"today_conferences", written ? ctx.TodayConferenceCount : 0}};
}

}  // namespace

std::string FiguresJson(RunContext& ctx) {
  const RunFigures& f = ctx.Figures;
  // The period is taken from the Import pass when it was written, from the Export pass otherwise.
  const BulletinFigures& last_pass = f.Import.Written ? f.Import : f.Export;
  Json figures{
      {"program", "veskoran"},
      {"run",
       {{"date", Utf8(ctx.TodayDate)},
        {"weekday", Utf8(ctx.TodayName)},
        {"time", Utf8(ctx.StartTime)}}},
      {"board", Utf8(ctx.BoardName)},
      {"network", Utf8(ctx.NetworkName)},
      {"period",
       {{"first", TextOrNull(last_pass.FirstDate)}, {"last", TextOrNull(last_pass.LastDate)}}},
      {"conferences", Conferences(f)},
      {"bulletins", {{"export", Bulletin(ctx, f.Export)}, {"import", Bulletin(ctx, f.Import)}}},
      {"networks", Networks(ctx)},
      {"last_mail", LastMail(ctx)},
  };
  return figures.dump(2);
}

}  // namespace statusgen
