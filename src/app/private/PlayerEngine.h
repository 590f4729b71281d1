#pragma once

#include <QMediaPlayer>
#include <QObject>
#include <QUrl>

class QVideoFrame;

// The media player of a PlayerWindow, on a thread of its own. Qt Multimedia's FFmpeg backend
// opens and probes the file inside QMediaPlayer::setSource() (a tenth of a second for a large
// movie), so the player is made, driven and ended on that thread, never on the GUI thread.
//
// Threading contract: made on the GUI thread and moved to the player's thread before any slot
// runs; every slot runs there (invoke them queued). Its signals come from that thread: connect
// to them from the window, queued. finish() ends the player and then the thread.
class PlayerEngine : public QObject {
    Q_OBJECT
public:
    PlayerEngine() = default;

public slots:
    // Makes the player and sets its source; `sound` gives it an audio output, `video` a
    // video sink whose frames come out as frameChanged().
    void open(const QUrl& url, bool sound, bool video);
    void play();
    void pause();
    // Seeks; seeked() follows once the player has taken it.
    void setPosition(qint64 ms);
    void finish();

signals:
    void durationChanged(qint64 ms);
    void positionChanged(qint64 ms);
    void playbackStateChanged(QMediaPlayer::PlaybackState state);
    void frameChanged(const QVideoFrame& frame);
    void seeked(qint64 ms);

private:
    QMediaPlayer* m_player = nullptr;
};
