/*
 * Checks the settings store that keeps its values in INI files, one per application name, inside a
 * folder given to it. Values are written through one store and read back through another on the
 * same folder, or looked up in the file's bytes, so what counts is what reached the disk and not
 * what an object remembers.
 */
#include "platform/ini_settings_store.h"
#include "settings/settings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zorbly {
namespace {

// A file that cannot be opened gives no bytes, so the contains checks fail instead of the helper.
QByteArray contents(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(IniSettingsStore, OneFilePerApplicationInTheGivenFolder) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString root = temp.filePath("config/zorbly-chess"); // not there yet
    IniSettingsStore store(root);
    EXPECT_EQ(store.filePath("Zorbly"), root + "/Zorbly.ini");

    EXPECT_EQ(store.read("Zorbly", "Startup", "speed", "0"), "0");
    WriteSpeedSetting(store, 0.0026f);
    store.write("Zorbly Chess", "Settings", "MainLeft", "120");

    const QByteArray ini = contents(root + "/Zorbly.ini");
    EXPECT_TRUE(ini.contains("[Startup]")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("speed=0.0026")) << ini.toStdString();
    EXPECT_TRUE(contents(root + "/Zorbly Chess.ini").contains("MainLeft=120"));

    // Saved at once: a second store (the next run) reads the same values.
    IniSettingsStore nextRun(root);
    EXPECT_EQ(ReadSpeedSetting(nextRun), 0.0026f);
    EXPECT_EQ(nextRun.read("Zorbly Chess", "Settings", "MainLeft", ""), "120");
    EXPECT_EQ(nextRun.read("Zorbly", "Startup", "talk", "none"), "none");
}

TEST(IniSettingsStore, TextsComeBackUnchanged) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    IniSettingsStore store(temp.path());
    for (const char *text : {"", " Standard ", "a, b", "x=y", "[z]", "Grün", "semi;colon", "#1"}) {
        store.write("Zorbly", "Startup", "pieces", text);
        // The fallback "?" is none of the texts, so a lost value cannot pass for a stored one, not
        // even the empty text.
        EXPECT_EQ(IniSettingsStore(temp.path()).read("Zorbly", "Startup", "pieces", "?"), text);
    }
}

TEST(IniSettingsStore, HandEditedFileIsReadLeniently) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    QFile file(temp.filePath("Zorbly.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The comma must not split the value into a list, and the words after the number must not
    // spoil the speed.
    file.write("[Startup]\nspeed=0.004 seconds\npieces=Stand,ard\ntalk=\n");
    file.close();

    IniSettingsStore store(temp.path());
    EXPECT_EQ(ReadSpeedSetting(store), 0.004f);
    EXPECT_EQ(ReadPiecesSetting(store), "Stand,ard");
    EXPECT_EQ(ReadTalkSetting(store), 0);
}

} // namespace
} // namespace zorbly
