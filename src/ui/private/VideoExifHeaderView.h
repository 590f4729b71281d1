#pragma once

#include <QWidget>

class ColorView;
class CircularProgressView;
class PictureView;
class QPushButton;
struct PageModel;
class VideoInfoView;
class VideoNameView;

// The header of a video page: the poster frame with a play button, the name bar with the
// creation date, and the summary of size, frame size and duration.
class VideoExifHeaderView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 340;
    static constexpr int kPictureHeight = 265;
    // The height without the picture: the summary strip alone.
    static constexpr int kSummaryHeight = kHeight - kPictureHeight;

    explicit VideoExifHeaderView(QWidget* parent = nullptr);

    PictureView* imageView() const { return m_imageView; }
    QPushButton* revertButton() const { return m_revertButton; }
    QPushButton* playButton() const { return m_playButton; }
    QPushButton* favButton() const { return m_favButton; }
    VideoNameView* nameView() const { return m_nameView; }
    VideoInfoView* infoView() const { return m_infoView; }
    CircularProgressView* progressView() const { return m_progressView; }

    void reloadData(const PageModel& video);
    // Shows or hides the progress view; the play button takes the opposite visibility.
    void showProgress(bool show);
    // With the picture (a narrow page) or without it, the summary at the top (a wide page,
    // whose picture pane shows the picture).
    void setPictureShown(bool shown);
    bool pictureShown() const { return m_pictureShown; }
    // Where the summary strip ends.
    int summaryBottom() const { return m_pictureShown ? kHeight : kSummaryHeight; }
    void clearData();

signals:
    // The play button was pressed.
    void playClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    PictureView* m_imageView = nullptr;
    QPushButton* m_revertButton = nullptr;
    QPushButton* m_favButton = nullptr;
    QPushButton* m_playButton = nullptr;
    ColorView* m_coverView = nullptr;
    VideoInfoView* m_infoView = nullptr;
    VideoNameView* m_nameView = nullptr;
    CircularProgressView* m_progressView = nullptr;
    bool m_pictureShown = true;
};
