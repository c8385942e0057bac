/*
 * Opens a short-lived QSettings object on one application's INI file for each read or write, so
 * the root folder is the only state kept between calls. Both directions build the path and the key
 * through the same helpers, so a value written under a section and key is found again by them.
 */
#include "platform/ini_settings_store.h"

#include <QDir>
#include <QSettings>
#include <QStringList>
#include <QVariant>

namespace zorbly {

namespace {
QString toQt(const std::string &text) {
    return QString::fromStdString(text);
}

QString settingsKey(const std::string &section, const std::string &key) {
    // Section "Sound" and key "Volume" give "Sound/Volume", which QSettings stores under [Sound];
    // with no section the bare key is used.
    return section.empty() ? toQt(key) : toQt(section) + QLatin1Char('/') + toQt(key);
}
} // namespace

IniSettingsStore::IniSettingsStore(QString rootFolder) : m_root(std::move(rootFolder)) {}

QString IniSettingsStore::filePath(const std::string &application) const {
    return m_root + QLatin1Char('/') + toQt(application) + QStringLiteral(".ini");
}

std::string IniSettingsStore::read(const std::string &application, const std::string &section,
                                   const std::string &key, const std::string &defaultValue) {
    const QSettings settings(filePath(application), QSettings::IniFormat);
    const QVariant value = settings.value(settingsKey(section, key));
    // Invalid means the key is absent; a stored empty value is returned as empty.
    if (!value.isValid())
        return defaultValue;
    // An INI value with unquoted commas comes back as a list of its parts.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(',')).toStdString();
    return value.toString().toStdString();
}

void IniSettingsStore::write(const std::string &application, const std::string &section,
                             const std::string &key, const std::string &value) {
    QDir().mkpath(m_root);
    QSettings settings(filePath(application), QSettings::IniFormat);
    settings.setValue(settingsKey(section, key), toQt(value));
    settings.sync();
}

} // namespace zorbly
