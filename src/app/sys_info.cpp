#include "app/sys_info.h"

#include <QFileInfo>
#include <QProcess>
#include <QString>

namespace zorbly {

bool DetachedProgramStarter::start(const std::string &program) {
    if (program.empty())
        return false;
    return QProcess::startDetached(QString::fromStdString(program), {});
}

bool SystemInfo::GetKeyValue(RegistryRoot KeyRoot, const std::string &KeyName,
                             const std::string &SubKeyRef, std::string &KeyVal) {
    KeyVal.clear();
    const std::optional<RegistryValue> value = m_registry.read(KeyRoot, KeyName, SubKeyRef);
    if (!value)
        return false;
    // The value is read into a buffer of 1024 bytes and ends at its first
    // zero byte, the way the registry hands out text.
    std::string text = value->data.substr(0, 1024);
    if (const auto zero = text.find('\0'); zero != std::string::npos)
        text.resize(zero);
    if (value->type == REG_SZ)
        KeyVal = text;
    return true;
}

void SystemInfo::StartSysInfo() {
    try {
        std::string SysInfoPath;
        if (GetKeyValue(RegistryRoot::HKEY_LOCAL_MACHINE, gREGKEYSYSINFO, gREGVALSYSINFO,
                        SysInfoPath)) {
            if (m_starter.start(SysInfoPath))
                return;
        } else if (GetKeyValue(RegistryRoot::HKEY_LOCAL_MACHINE, gREGKEYSYSINFOLOC,
                               gREGVALSYSINFOLOC, SysInfoPath)) {
            const std::string program = SysInfoPath + "\\MSINFO32.EXE";
            if (QFileInfo(QString::fromStdString(program)).isFile() && m_starter.start(program))
                return;
        }
    } catch (...) {
        // Whatever went wrong, the message below is all the child sees.
    }
    m_dialogs.message(kSysInfoUnavailable);
}

} // namespace zorbly
