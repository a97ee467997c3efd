#pragma once
// Custom events for the analytics back end: a name and a dictionary of typed values.
#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace qr {

using EventValue = std::variant<int32_t, float, bool, std::string>;
using EventData = std::map<std::string, EventValue>;

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void record(const std::string& name, const EventData& data) = 0;
};

}  // namespace qr
