/*
 * Turns a record's run-time type into a readable name for messages.
 */
#include "cheatpanel/widget_data.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace redline::cheats {

std::string IWidgetData::ToString() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  // __cxa_demangle returns memory from malloc, so it is released with free; if it fails, the
  // mangled name is used.
  const std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                        std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

}  // namespace redline::cheats
