#pragma once
// The machine services of services.h on Qt: the monotonic clock, the event
// pump, message boxes, clip playing and the per-user settings file. Only the
// program and the tests that prove these against real Qt link this library.
#include "platform/data_folder.h"
#include "platform/services.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

#include <map>
#include <memory>

class QSoundEffect;
class QWidget;

namespace zorbly {

class QtClock : public Clock {
public:
    QtClock();
    double seconds() const override;

private:
    QElapsedTimer m_timer;
};

class QtEventPump : public EventPump {
public:
    void processEvents() override;
    // Sleeps at most a millisecond, so that a click is never kept waiting.
    void idle(double maxSeconds) override;
};

// Message boxes over the given parent window (none: centred on the screen).
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr);
    void setParent(QWidget* parent);

    // An OK box titled "Zorbly Chess", without an icon.
    void message(const std::string& text) override;
    // A Yes/No box with the stop icon and No as the default button.
    bool askYesNo(const std::string& text, const std::string& title) override;

private:
    QPointer<QWidget> m_parent;
};

// Plays <folder>/<name>.wav in the background. One sound effect is kept per
// clip so a clip repeated during a game is not decoded again. A clip without
// a readable file plays "Default" instead; when that is missing too, nothing
// is heard. A new clip stops the one still sounding.
class QtClipPlayer : public ClipPlayer {
public:
    explicit QtClipPlayer(QString soundsFolder = DataFolder() + QStringLiteral("/sounds"));
    ~QtClipPlayer() override;

    void play(const std::string& clipName) override;

    // The file a clip name leads to: its own, else the default clip's, else
    // empty. A file that exists but does not decode is found out only when
    // played; play() then falls back to the default clip as well.
    QString clipFile(const QString& clipName) const;
    // The clip sounding, or loading to sound, after any fallback; empty when
    // the last play() found nothing to play.
    QString currentClip() const { return m_currentName; }

private:
    QString ownFile(const QString& clipName) const;
    void start(const QString& clipName);
    void stopCurrent();
    QSoundEffect* effectFor(const QString& clipName, const QString& file);
    void onStatusChanged(QSoundEffect* effect, const QString& clipName);

    QString m_folder;
    std::map<QString, std::unique_ptr<QSoundEffect>> m_effects;
    QSoundEffect* m_current = nullptr;
    QString m_currentName;
    // The current effect was still loading when asked to play; it starts as
    // soon as it is ready.
    bool m_playWhenReady = false;
};

// Settings as INI files, one per application name: <rootFolder>/<application>.ini
// with a [section] per section. Every write is saved at once.
class IniSettingsStore : public SettingsStore {
public:
    explicit IniSettingsStore(QString rootFolder);

    QString filePath(const std::string& application) const;

    std::string read(const std::string& application, const std::string& section,
                     const std::string& key, const std::string& defaultValue) override;
    void write(const std::string& application, const std::string& section, const std::string& key,
               const std::string& value) override;

private:
    QString m_root;
};

} // namespace zorbly
