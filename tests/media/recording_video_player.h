#pragma once
// Keeps the video steps a window sends, one line each, in the order sent:
// "stop", "close", "open <file> in <screen's object name>", "play",
// "close all". The log can outlive the player, so a test can read what a
// window said while it was being destroyed.
#include "media/video_player.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace zorbly {

class RecordingVideoPlayer : public VideoPlayer {
public:
    explicit RecordingVideoPlayer(std::shared_ptr<QStringList> log) : m_log(std::move(log)) {}

    void stop() override { m_log->append(QStringLiteral("stop")); }
    void close() override { m_log->append(QStringLiteral("close")); }
    void open(const QString &file, QWidget *screen) override {
        m_log->append(QStringLiteral("open %1 in %2")
                          .arg(file, screen ? screen->objectName() : QStringLiteral("nothing")));
    }
    void play() override { m_log->append(QStringLiteral("play")); }
    void closeAll() override { m_log->append(QStringLiteral("close all")); }

private:
    std::shared_ptr<QStringList> m_log;
};

} // namespace zorbly
