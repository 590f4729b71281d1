#include "app/private/PlayerWindow.h"

#include "app/private/PlayerEngine.h"

#include "av/Video.h"
#include "format/Localizer.h"
#include "ui/ImageAssets.h"
#include "ui/TextMeasure.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMediaDevices>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QSlider>
#include <QStyle>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVideoFrame>

#include <algorithm>
#include <utility>

namespace {
constexpr int kCoverSide = 160;
constexpr int kMinimumWidth = 360;

// The threads of closed players, still ending their player; GUI thread only. The
// application object waits for them as it goes, so that the program never ends under a player
// that is still stopping.
QList<QPointer<QThread>>& endingPlayers() {
    static QList<QPointer<QThread>> threads;
    static const bool waited = [] {
        qAddPostRoutine(&PlayerWindow::waitForPlayers);
        return true;
    }();
    Q_UNUSED(waited);
    return threads;
}
} // namespace

void PlayerWindow::waitForPlayers() {
    for (const QPointer<QThread>& thread : std::exchange(endingPlayers(), {}))
        if (thread)
            thread->wait();
}

PlayerWindow::PlayerWindow(const QUrl& url, const Media& media, QWidget* parent)
    : QDialog(parent), m_media(media) {
    setWindowTitle(url.fileName());
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose);
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("Player"));
    m_engine = new PlayerEngine;
    m_engine->moveToThread(m_thread);
    // Both go once the player has ended (finish()).
    connect(m_thread, &QThread::finished, m_engine, &QObject::deleteLater);
    connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
    // The frames are drawn here, turned as the track says: the video output of the media
    // library shows them as stored.
    connect(m_engine, &PlayerEngine::frameChanged, this, &PlayerWindow::showFrame);
    connect(m_engine, &PlayerEngine::durationChanged, this, [this](qint64 ms) {
        m_duration = ms;
        m_slider->setRange(0, static_cast<int>(ms));
        updateTime();
    });
    connect(m_engine, &PlayerEngine::positionChanged, this, [this](qint64 ms) {
        if (m_pendingSeeks == 0)
            showPosition(ms);
    });
    connect(m_engine, &PlayerEngine::seeked, this, [this] { --m_pendingSeeks; });
    connect(m_engine, &PlayerEngine::playbackStateChanged, this,
            [this](QMediaPlayer::PlaybackState state) {
                m_state = state;
                updatePlayButton();
            });

    m_playButton = new QToolButton(this);
    m_playButton->setAutoRaise(true);
    m_playButton->setIconSize(QSize(24, 24));
    connect(m_playButton, &QToolButton::clicked, this, &PlayerWindow::togglePlay);

    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setRange(0, 0);
    m_slider->setAccessibleName(Localizer::text(QStringLiteral("PlayPosition")));
    // The keys belong to the window (Left and Right seek), not to the slider.
    m_slider->setFocusPolicy(Qt::NoFocus);
    connect(m_slider, &QSlider::sliderMoved, this, &PlayerWindow::seekTo);

    m_time = new QLabel(this);
    m_time->setFont(TextMeasure::systemFont(13));
    auto* close = new QToolButton(this);
    close->setText(Localizer::text(QStringLiteral("Close")));
    close->setToolTip(Localizer::text(QStringLiteral("CloseTip")));
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, this, &QDialog::accept);

    m_controls = new QWidget(this);
    auto* controls = new QHBoxLayout(m_controls);
    controls->setContentsMargins(10, 6, 10, 8);
    controls->addWidget(m_playButton);
    controls->addWidget(m_slider, 1);
    controls->addWidget(m_time);
    // Devices are asked for here, so that Qt Multimedia's own objects belong to the GUI
    // thread. Without an audio device the sound is left out rather than given a sink that
    // has nowhere to write, and the player says so.
    const bool sound = !QMediaDevices::audioOutputs().isEmpty();
    if (m_media.sound && !sound) {
        auto* noSound = new QLabel(Localizer::text(QStringLiteral("NoSoundOutput")), this);
        noSound->setObjectName(QStringLiteral("noSound"));
        noSound->setFont(TextMeasure::systemFont(13));
        controls->addWidget(noSound);
    }
    controls->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (m_media.isAudio()) {
        // A compact player: the cover picture (or the player's own picture) and the name.
        auto* top = new QHBoxLayout;
        top->setContentsMargins(16, 16, 16, 4);
        top->setSpacing(16);
        auto* cover = new QLabel(this);
        cover->setObjectName(QStringLiteral("cover"));
        cover->setFixedSize(kCoverSide, kCoverSide);
        cover->setAlignment(Qt::AlignCenter);
        const qreal ratio = devicePixelRatioF();
        QPixmap picture;
        if (!m_media.cover.isNull()) {
            picture = QPixmap::fromImage(m_media.cover.scaled(QSize(kCoverSide, kCoverSide) * ratio,
                                                              Qt::KeepAspectRatio,
                                                              Qt::SmoothTransformation));
            picture.setDevicePixelRatio(ratio);
        } else {
            picture = ImageAssets::imageNamed(QStringLiteral("player"), {96, 96}, ratio);
        }
        cover->setPixmap(picture);
        cover->setAccessibleName(Localizer::text(QStringLiteral("CoverArt")));
        top->addWidget(cover);
        auto* name = new QLabel(url.fileName(), this);
        name->setFont(TextMeasure::systemFont(15, true));
        name->setWordWrap(true);
        top->addWidget(name, 1);
        layout->addLayout(top);
        layout->addStretch(1);
    } else {
        setAutoFillBackground(true);
        layout->addStretch(1); // the frame is painted here
    }
    layout->addWidget(m_controls);

    const auto addShortcut = [this](QKeySequence key, auto action) {
        connect(new QShortcut(key, this), &QShortcut::activated, this, action);
    };
    addShortcut(QKeySequence(Qt::Key_Space), [this] { togglePlay(); });
    addShortcut(QKeySequence(Qt::Key_Left), [this] { seekBy(-kSeekStepMs); });
    addShortcut(QKeySequence(Qt::Key_Right), [this] { seekBy(kSeekStepMs); });

    updatePlayButton();
    updateTime();
    m_thread->start();
    QMetaObject::invokeMethod(m_engine,
                              [engine = m_engine, url, sound, video = !m_media.isAudio()] {
                                  engine->open(url, sound, video);
                              });
    resize(fittingSize());
}

PlayerWindow::~PlayerWindow() {
    // Stopping the media library's own threads takes a while: the player ends on its thread,
    // and the window closes at once.
    QMetaObject::invokeMethod(m_engine, &PlayerEngine::finish);
    endingPlayers().removeAll(nullptr);
    endingPlayers().append(m_thread);
}

QSize PlayerWindow::fittingSize() const {
    const int controlsHeight = m_controls->sizeHint().height();
    if (m_media.isAudio())
        return QSize(std::max(420, sizeHint().width()), sizeHint().height());
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    const QSizeF frame = m_media.displaySize();
    // The whole frame within most of the screen, never scaled up past its own size unless
    // the controls need the width.
    const double maxWidth = available.width() * 0.9;
    const double maxHeight = std::max(120.0, available.height() * 0.85 - controlsHeight);
    double scale = std::min({1.0, maxWidth / frame.width(), maxHeight / frame.height()});
    if (frame.width() * scale < kMinimumWidth)
        scale = std::min(kMinimumWidth / frame.width(), maxHeight / frame.height());
    return QSize(std::max(kMinimumWidth, qRound(frame.width() * scale)),
                 qRound(frame.height() * scale) + controlsHeight);
}

QRect PlayerWindow::videoRect() const {
    return QRect(0, 0, width(), std::max(0, m_controls->geometry().top()));
}

void PlayerWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_started) {
        m_started = true;
        m_state = QMediaPlayer::PlayingState;
        updatePlayButton();
        QMetaObject::invokeMethod(m_engine, &PlayerEngine::play);
    }
}

void PlayerWindow::paintEvent(QPaintEvent*) {
    if (m_media.isAudio())
        return;
    QPainter painter(this);
    const QRect area = videoRect();
    painter.fillRect(area, Qt::black);
    if (m_frame.isNull())
        return;
    // Fitted whole into the area, centred.
    const QSize size = m_frame.size().scaled(area.size(), Qt::KeepAspectRatio);
    const QRect target(area.left() + (area.width() - size.width()) / 2,
                       area.top() + (area.height() - size.height()) / 2, size.width(),
                       size.height());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_frame);
}

void PlayerWindow::showFrame(const QVideoFrame& frame) {
    QImage image = frame.toImage();
    if (image.isNull())
        return;
    if (!m_media.turn.isIdentity())
        image = image.transformed(m_media.turn);
    m_frame = image;
    update(videoRect());
    emit frameShown();
}

void PlayerWindow::togglePlay() {
    // Taken at once, so that a second press before the player reports undoes the first.
    const bool playing = m_state == QMediaPlayer::PlayingState;
    m_state = playing ? QMediaPlayer::PausedState : QMediaPlayer::PlayingState;
    updatePlayButton();
    QMetaObject::invokeMethod(m_engine, playing ? &PlayerEngine::pause : &PlayerEngine::play);
}

void PlayerWindow::seekBy(qint64 ms) {
    qint64 position = std::max<qint64>(0, m_position + ms);
    if (m_duration > 0)
        position = std::min(position, m_duration);
    seekTo(position);
}

void PlayerWindow::seekTo(qint64 ms) {
    // A seek after this one starts from here, not from a position reported before it.
    ++m_pendingSeeks;
    showPosition(ms);
    QMetaObject::invokeMethod(m_engine, [engine = m_engine, ms] { engine->setPosition(ms); });
}

void PlayerWindow::showPosition(qint64 ms) {
    m_position = ms;
    if (!m_slider->isSliderDown())
        m_slider->setValue(static_cast<int>(ms));
    updateTime();
}

void PlayerWindow::updatePlayButton() {
    const bool playing = m_state == QMediaPlayer::PlayingState;
    m_playButton->setIcon(
        style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    const QString text =
        Localizer::text(playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
    m_playButton->setToolTip(text);
    m_playButton->setAccessibleName(text);
}

void PlayerWindow::updateTime() {
    m_time->setText(QStringLiteral("%1 / %2").arg(Video::getMMSSFromSS(m_position / 1000),
                                                  Video::getMMSSFromSS(m_duration / 1000)));
}
