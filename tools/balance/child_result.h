#pragma once
// What a forked child hands back to the simulator: a JSON document in a file
// of its own, or, when it could not make one, the reason in FILE.error.
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace redline::balance {

// Exit statuses of a child that wrote its result (or its reason).
inline constexpr int kChildWroteResult = 0;
inline constexpr int kChildFailed = 2;
inline constexpr int kChildCannotWrite = 3;

// In the child: writes what `make` returns to `file` (or what it threw to
// FILE.error) and leaves without running the parent's clean-up, whose
// temporary folders are not the child's.
[[noreturn]] void WriteResultAndExit(const std::filesystem::path& file, const std::function<nlohmann::json()>& make);

// The whole text of `file`, empty when it is missing.
std::string ReadWholeFile(const std::filesystem::path& file);

// The reason the child gave for `file`, empty when it gave none.
std::string ChildFailure(const std::filesystem::path& file);

}  // namespace redline::balance
