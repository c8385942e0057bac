#pragma once
// Clip playing of services.h on Qt Multimedia, and the WAV reader it plays
// from. Only what makes a sound links this library.
#include "platform/data_folder.h"
#include "platform/services.h"

#include <QAudioFormat>
#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace zorbly {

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

    // Which clips are heard, by the name play() is given (a stand-in
    // default clip is heard as the clip it stands for). A clip not heard
    // plays all the same without a sound: it stops the one before it and
    // is stopped by the next. Every clip is heard unless told.
    void setAudible(std::function<bool(const std::string &clipName)> audible);
    // Asks again for the clip sounding, after the rule's answers changed.
    void audibilityChanged();
    // The clips that are music: while ducked (a line is being spoken) they
    // play at kDuckedVolume, the rest (the effects) as ever.
    void setMusicClips(QStringList names) { m_music = std::move(names); }
    void duck(bool ducked);
    static constexpr qreal kDuckedVolume = 0.5; // 6 dB down
    // The volume the current clip was given: 1 heard, kDuckedVolume ducked
    // music, 0 silenced (1 with none).
    qreal currentVolume() const;
    // Seconds until the effect sounding now (a heard clip that is not music)
    // has played to its end; 0 with none. A spoken line waits for it.
    double effectSecondsLeft() const;

private:
    struct Clip;

    QString ownFile(const QString &clipName) const;
    void start(const QString &clipName);
    void stopCurrent();
    // The clip read from file, read on first use; nullptr when the file is
    // no clip we can play (remembered, so it is read only once).
    Clip *clipFor(const QString &clipName, const QString &file);

    QString m_folder;
    std::function<bool(const std::string &)> m_audible;
    std::string m_asked; // the name the clip sounding was asked for
    std::map<QString, std::unique_ptr<Clip>> m_clips;
    Clip *m_current = nullptr;
    QString m_currentName;
    QStringList m_music;
    bool m_ducked = false;
    QElapsedTimer m_started; // since the current clip started
};

} // namespace zorbly
