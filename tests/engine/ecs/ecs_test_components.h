#pragma once
// Component types shared by the ECS tests.
#include <memory>
#include <string>
#include <vector>

namespace redline::ecs_test {

struct Position {
  float x;
  float y;
};
struct Velocity {
  float dx;
  float dy;
};
struct Tag {};
// Carries every kind of field a game component holds, to check "all fields zero, false or empty".
struct Mixed {
  int count;
  float timer;
  bool isRace;
  std::vector<int> list;
  std::string text;
  std::shared_ptr<int> shared;
  std::weak_ptr<int> weak;
};
struct Event {
  int value;
};

}  // namespace redline::ecs_test
