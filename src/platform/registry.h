#pragma once
// The registry of a machine that keeps one: named values under keys, looked
// up for the system tools. The lookup goes through this interface so that
// the ways it can fail are testable; this platform has no registry, so the
// program uses NoRegistry and every lookup finds nothing.
#include <optional>
#include <string>

namespace zorbly {

enum class RegistryRoot { HKEY_LOCAL_MACHINE };

// Value types as the registry numbers them; 1 is text.
inline constexpr int REG_SZ = 1;

struct RegistryValue {
    int type = REG_SZ;
    std::string data; // the raw bytes, as many as the value holds
};

class Registry {
public:
    virtual ~Registry() = default;
    // The value named valueName of key keyName below root, or nothing when
    // the key cannot be opened or the value cannot be read.
    virtual std::optional<RegistryValue> read(RegistryRoot root, const std::string &keyName,
                                              const std::string &valueName) = 0;
};

// A machine without a registry: every lookup fails.
class NoRegistry : public Registry {
public:
    std::optional<RegistryValue> read(RegistryRoot, const std::string &,
                                      const std::string &) override {
        return std::nullopt;
    }
};

} // namespace zorbly
