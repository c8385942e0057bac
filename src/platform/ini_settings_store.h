#pragma once
// The settings store of services.h as INI files (Qt Core only).
#include "platform/services.h"

#include <QString>

namespace zorbly {

// Settings as INI files, one per application name: <rootFolder>/<application>.ini
// with a [section] per section. Every write is saved at once.
class IniSettingsStore : public SettingsStore {
public:
    explicit IniSettingsStore(QString rootFolder);

    QString filePath(const std::string &application) const;

    std::string read(const std::string &application, const std::string &section,
                     const std::string &key, const std::string &defaultValue) override;
    void write(const std::string &application, const std::string &section, const std::string &key,
               const std::string &value) override;

private:
    QString m_root;
};

} // namespace zorbly
