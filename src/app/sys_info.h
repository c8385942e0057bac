#pragma once
// The About window's "System Info..." button: look up in the registry
// (platform/registry.h) where the operating system keeps its
// system-information tool and start it. This platform has no registry, so
// the program's NoRegistry finds nothing and the button says the tool is
// unavailable.
#include "platform/registry.h"
#include "platform/services.h"

#include <optional>
#include <string>

namespace zorbly {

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
