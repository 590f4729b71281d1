#pragma once

#include <QDialog>
#include <QUrl>

class QAudioOutput;
class QLabel;
class QMediaPlayer;
class QSlider;
class QToolButton;
class QVideoWidget;

// The modal player: plays a movie or audio file from the moment it opens, with play/pause
// and a position slider. Escape closes it.
class PlayerWindow : public QDialog {
    Q_OBJECT
public:
    PlayerWindow(const QUrl& url, QWidget* parent = nullptr);

    QMediaPlayer* player() const { return m_player; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void togglePlay();
    void updateTime();

    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_audio = nullptr;
    QVideoWidget* m_video = nullptr;
    QToolButton* m_playButton = nullptr;
    QSlider* m_slider = nullptr;
    QLabel* m_time = nullptr;
    bool m_started = false;
};
