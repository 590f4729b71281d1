#include "app/private/PlayerEngine.h"

#include <QAudioOutput>
#include <QThread>
#include <QVideoSink>

void PlayerEngine::open(const QUrl& url, bool sound, bool video) {
    m_player = new QMediaPlayer(this);
    // Without an audio device the sound is left out rather than given a sink that has
    // nowhere to write.
    if (sound)
        m_player->setAudioOutput(new QAudioOutput(m_player));
    if (video) {
        auto* sink = new QVideoSink(m_player);
        m_player->setVideoSink(sink);
        // Straight on from the thread that renders them: the window takes them queued.
        connect(sink, &QVideoSink::videoFrameChanged, this, &PlayerEngine::frameChanged,
                Qt::DirectConnection);
    }
    connect(m_player, &QMediaPlayer::durationChanged, this, &PlayerEngine::durationChanged);
    connect(m_player, &QMediaPlayer::positionChanged, this, &PlayerEngine::positionChanged);
    connect(m_player, &QMediaPlayer::playbackStateChanged, this,
            &PlayerEngine::playbackStateChanged);
    m_player->setSource(url);
}

void PlayerEngine::play() {
    if (m_player)
        m_player->play();
}

void PlayerEngine::pause() {
    if (m_player)
        m_player->pause();
}

void PlayerEngine::setPosition(qint64 ms) {
    if (m_player)
        m_player->setPosition(ms);
    emit seeked(ms);
}

void PlayerEngine::finish() {
    delete m_player;
    m_player = nullptr;
    QThread::currentThread()->quit();
}
