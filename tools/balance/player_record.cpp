#include "tools/balance/player_record.h"

namespace redline::balance {

using autoplay::DemoEvent;

nlohmann::json ToJson(const PlayerRecord& record) {
  nlohmann::json events = nlohmann::json::array();
  for (const DemoEvent& event : record.events)
    events.push_back({int(event.kind), event.seconds, event.price, event.bike, event.money, event.won, event.word});
  nlohmann::json samples = nlohmann::json::array();
  for (const MoneySample& sample : record.samples) samples.push_back({sample.seconds, sample.money, sample.level});
  nlohmann::json unlocked = nlohmann::json::array();
  for (const auto& at : record.unlockedAt) unlocked.push_back(at ? nlohmann::json(*at) : nlohmann::json());
  nlohmann::json json = {{"profile", record.profile},   {"seed", record.seed},          {"span", record.spanSeconds},
                         {"sittings", record.sittings}, {"events", events},              {"samples", samples},
                         {"adverts", record.advertsShown}, {"unlocked", unlocked}};
  if (record.failure) json["failure"] = *record.failure;
  return json;
}

PlayerRecord PlayerRecordFromJson(const nlohmann::json& json) {
  PlayerRecord record;
  record.profile = json.at("profile").get<std::string>();
  record.seed = json.at("seed").get<std::uint64_t>();
  record.spanSeconds = json.at("span").get<double>();
  record.sittings = json.at("sittings").get<int>();
  for (const auto& item : json.at("events")) {
    DemoEvent event;
    event.kind = DemoEvent::Kind(item.at(0).get<int>());
    event.seconds = item.at(1).get<double>();
    event.price = item.at(2).get<int>();
    event.bike = item.at(3).get<int>();
    event.money = item.at(4).get<int>();
    event.won = item.at(5).get<bool>();
    event.word = item.at(6).get<std::string>();
    record.events.push_back(std::move(event));
  }
  for (const auto& item : json.at("samples"))
    record.samples.push_back({item.at(0).get<double>(), item.at(1).get<long long>(), item.at(2).get<int>()});
  record.advertsShown = json.at("adverts").get<std::map<std::string, int>>();
  const auto& unlocked = json.at("unlocked");
  for (std::size_t i = 0; i < record.unlockedAt.size() && i < unlocked.size(); ++i)
    if (!unlocked[i].is_null()) record.unlockedAt[i] = unlocked[i].get<double>();
  if (json.contains("failure")) record.failure = json.at("failure").get<std::string>();
  return record;
}

}  // namespace redline::balance
