#pragma once
// A named design event with text fields.
#include <map>
#include <string>

namespace redline::toolkit {

using DesignEventValues = std::map<std::string, std::string>;

class IDesignEvent {
 public:
  virtual ~IDesignEvent();
  virtual void SendDesignEvent(const std::string& eventName, const DesignEventValues& values) = 0;
};

}  // namespace redline::toolkit
