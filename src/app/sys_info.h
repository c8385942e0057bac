#pragma once
// The About window's "System Info..." button: look up where the operating
// system keeps its system-information tool and start it. The lookup goes
// through a Registry so that the three ways it can fail are testable; this
// platform has no registry, so the real one finds nothing and the button
// says the tool is unavailable.
#include "platform/services.h"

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

// Starts a program by its path, without a shell and without arguments.
class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    virtual bool start(const std::string &program) = 0;
};

// QProcess::startDetached.
class DetachedProgramStarter : public ProgramStarter {
public:
    bool start(const std::string &program) override;
};

inline constexpr const char *kSysInfoUnavailable = "System Information Is Unavailable At This Time";
inline constexpr const char *gREGKEYSYSINFOLOC = "SOFTWARE\\Microsoft\\Shared Tools Location";
inline constexpr const char *gREGVALSYSINFOLOC = "MSINFO";
inline constexpr const char *gREGKEYSYSINFO = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
inline constexpr const char *gREGVALSYSINFO = "PATH";

class SystemInfo {
public:
    SystemInfo(Registry &registry, ProgramStarter &starter, Dialogs &dialogs)
        : m_registry(registry), m_starter(starter), m_dialogs(dialogs) {}

    void StartSysInfo();

    // Reads value SubKeyRef of key KeyName below KeyRoot into KeyVal: true
    // when it could be read. A value that is not text still gives true, with
    // an empty KeyVal that no program can be started from.
    bool GetKeyValue(RegistryRoot KeyRoot, const std::string &KeyName, const std::string &SubKeyRef,
                     std::string &KeyVal);

private:
    Registry &m_registry;
    ProgramStarter &m_starter;
    Dialogs &m_dialogs;
};

} // namespace zorbly
