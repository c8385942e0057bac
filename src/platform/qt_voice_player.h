#pragma once
// The spoken lines' channel of services.h on Qt Multimedia: one sound output
// of its own, beside the clip player's, so a line and a clip sound together.
#include "platform/data_folder.h"
#include "platform/services.h"

#include <QAudioFormat>
#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QAudioSink;

namespace zorbly {

// Speaks <folder>/<id>.wav. A clip is read the first time its line is
// spoken, and kept; a line without a readable clip is silent (and stops the
// line still sounding, as any new line does). Each line gets a sound output
// of its own, made as it starts.
class QtVoicePlayer : public VoicePlayer {
public:
    explicit QtVoicePlayer(QString folder = DataFolder() + QStringLiteral("/voice/en"));
    ~QtVoicePlayer() override;

    void speak(const std::string &lineId) override;
    void stop() override;
    std::string sounding() const override;

    // Told true when a line starts and false when it has ended or was cut
    // off without another in its place (the music ducks meanwhile).
    std::function<void(bool)> onSpeaking;
    // Seconds a line must wait before it starts, so that it is not spoken
    // over a clip still sounding (the clip player's effectSecondsLeft). A
    // waiting line counts as sounding; a new line or stop() replaces it.
    std::function<double()> waitFor;

    // The clips read so far (they are read when first needed).
    std::size_t clipsRead() const { return m_clips.size(); }

private:
    struct Line {
        QAudioFormat format;
        QByteArray samples;
    };
    const Line *lineFor(const QString &id);
    // Starts the line now, or once the clip it would overlap has ended.
    void startWhenClear(const QString &id);
    void dropOutput();
    void setSpeaking(bool speaking);

    QString m_folder;
    std::map<QString, std::optional<Line>> m_clips;
    std::unique_ptr<QAudioSink> m_output;
    QBuffer m_buffer;
    QString m_sounding;
    bool m_speaking = false;
    QTimer m_waiting; // a line waiting for a clip to end
};

} // namespace zorbly
