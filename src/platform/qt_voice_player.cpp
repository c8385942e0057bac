#include "platform/qt_voice_player.h"

#include "platform/qt_clip_player.h"

#include <QAudioSink>
#include <QFile>
#include <QMediaDevices>

#include <cmath>

namespace zorbly {

QtVoicePlayer::QtVoicePlayer(QString folder) : m_folder(std::move(folder)) {
    m_waiting.setSingleShot(true);
    m_waiting.callOnTimeout([this] {
        if (!m_sounding.isEmpty())
            startWhenClear(m_sounding);
    });
}

QtVoicePlayer::~QtVoicePlayer() {
    onSpeaking = nullptr;
    m_waiting.stop();
    if (m_output) {
        m_output->disconnect();
        m_output->stop();
    }
}

const QtVoicePlayer::Line *QtVoicePlayer::lineFor(const QString &id) {
    const auto found = m_clips.find(id);
    if (found != m_clips.end())
        return found->second ? &*found->second : nullptr;
    std::optional<Line> line;
    QFile file(m_folder + QLatin1Char('/') + id + QStringLiteral(".wav"));
    if (file.open(QIODevice::ReadOnly)) {
        if (std::optional<WaveClip> wave = ReadWaveClip(file.readAll()))
            line = Line{wave->format, std::move(wave->samples)};
    }
    const auto &kept = m_clips.emplace(id, std::move(line)).first->second;
    return kept ? &*kept : nullptr;
}

void QtVoicePlayer::speak(const std::string &lineId) {
    const QString id = QString::fromStdString(lineId);
    if (!lineFor(id)) {
        stop();
        return;
    }
    startWhenClear(id);
}

void QtVoicePlayer::startWhenClear(const QString &id) {
    m_waiting.stop();
    const Line *line = lineFor(id);
    const double wait = waitFor ? waitFor() : 0.0;
    if (wait > 0) {
        // Silent until the clip has ended: the line before it stops now.
        dropOutput();
        setSpeaking(false);
        m_sounding = id;
        m_waiting.start(int(std::ceil(wait * 1000)));
        return;
    }
    // A fresh output for every line: the old one is stopped without a word
    // (another line follows at once) and goes once its events are done. One
    // output stopped as it ran dry and started again for a later line was
    // silent in the recording test (tests/sound/voice_test.sh).
    dropOutput();
    m_output = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), line->format);
    QObject::connect(m_output.get(), &QAudioSink::stateChanged, m_output.get(),
                     [this](QAudio::State state) {
                         if (state == QAudio::IdleState || state == QAudio::StoppedState) {
                             m_sounding.clear();
                             setSpeaking(false);
                         }
                     });
    m_buffer.close();
    m_buffer.setData(line->samples);
    m_buffer.open(QIODevice::ReadOnly);
    m_sounding = id;
    setSpeaking(true);
    m_output->start(&m_buffer);
}

void QtVoicePlayer::dropOutput() {
    if (!m_output)
        return;
    m_output->disconnect();
    m_output->stop();
    m_output.release()->deleteLater();
}

void QtVoicePlayer::stop() {
    m_waiting.stop();
    dropOutput();
    m_sounding.clear();
    setSpeaking(false);
}

std::string QtVoicePlayer::sounding() const {
    return m_sounding.toStdString();
}

void QtVoicePlayer::setSpeaking(bool speaking) {
    if (speaking == m_speaking)
        return;
    m_speaking = speaking;
    if (onSpeaking)
        onSpeaking(speaking);
}

} // namespace zorbly
