#pragma once
// The machine services of services.h on Qt: the monotonic clock, the event
// pump, message boxes, clip playing and the per-user settings file. Only the
// program and the tests that prove these against real Qt link this library.
#include "platform/data_folder.h"
#include "platform/services.h"

#include <QAudioFormat>
#include <QByteArray>
#include <QElapsedTimer>
#include <QPointer>
#include <QString>

#include <map>
#include <memory>
#include <optional>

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
    explicit QtDialogs(QWidget *parent = nullptr);
    void setParent(QWidget *parent);

    // An OK box titled "Zorbly Chess", without an icon.
    void message(const std::string &text) override;
    // A Yes/No box with the stop icon and No as the default button.
    bool askYesNo(const std::string &text, const std::string &title) override;

private:
    QPointer<QWidget> m_parent;
};

// A clip read from a WAV file: its samples exactly as stored, and how to
// play them.
struct WaveClip {
    QAudioFormat format;
    QByteArray samples;
};

// Reads a RIFF WAVE file holding PCM samples of 8, 16 or 32 bits, or 32-bit
// floats, in any number of channels (the extensible header too). Anything
// else, or a file cut short before its first sample, gives nothing; a data
// chunk that claims more than the file holds gives what is there.
std::optional<WaveClip> ReadWaveClip(const QByteArray &file);

// Plays <folder>/<name>.wav in the background. Each clip is read once and
// kept, with a sound output of its own, so a clip repeated during a game is
// not read again. A clip without a readable file plays "Default" instead;
// when that is missing too, nothing is heard. A new clip stops the one still
// sounding.
//
// The player reads the files itself rather than through QSoundEffect, which
// fetches every clip through Qt Network's access manager, on a thread of its
// own, although the file is on the local disk: about 0.7 MiB more resident
// memory, for nothing the program needs.
class QtClipPlayer : public ClipPlayer {
public:
    explicit QtClipPlayer(QString soundsFolder = DataFolder() + QStringLiteral("/sounds"));
    ~QtClipPlayer() override;

    void play(const std::string &clipName) override;
    // Opens the sound device and reads the clip (or the default clip) now,
    // without playing it, so that its first play() is heard at once.
    void prepare(const std::string &clipName);

    // The file a clip name leads to: its own, else the default clip's, else
    // empty. A file that exists but cannot be read as a clip is found out
    // when it is first played or prepared; play() then falls back to the
    // default clip as well.
    QString clipFile(const QString &clipName) const;
    // The clip sounding, after any fallback; empty when the last play()
    // found nothing to play.
    QString currentClip() const { return m_currentName; }

private:
    struct Clip;

    QString ownFile(const QString &clipName) const;
    void start(const QString &clipName);
    void stopCurrent();
    // The clip read from file, read on first use; nullptr when the file is
    // no clip we can play (remembered, so it is read only once).
    Clip *clipFor(const QString &clipName, const QString &file);

    QString m_folder;
    std::map<QString, std::unique_ptr<Clip>> m_clips;
    Clip *m_current = nullptr;
    QString m_currentName;
};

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
