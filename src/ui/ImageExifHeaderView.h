#pragma once

#include "metadata/CaptureSummary.h"
#include "metadata/ImageProperties.h"

#include <QWidget>

class ColorView;
class CircularProgressView;
class InfoView;
class NameView;
class PictureView;
class QPushButton;

// The header of an image page: the picture with the name bar over its lower edge, the
// capture summary below it.
class ImageExifHeaderView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 340;
    static constexpr int kPictureHeight = 265;
    // The height without the picture: the summary strip alone.
    static constexpr int kSummaryHeight = kHeight - kPictureHeight;

    explicit ImageExifHeaderView(QWidget* parent = nullptr);

    PictureView* imageView() const { return m_imageView; }
    NameView* nameView() const { return m_nameView; }
    InfoView* infoView() const { return m_infoView; }
    QPushButton* revertButton() const { return m_revertButton; }
    QPushButton* favButton() const { return m_favButton; }
    CircularProgressView* progressView() const { return m_progressView; }

    void setName(const QString& name);
    void setFileSize(const QString& size);
    void setSize(const QString& size) { setFileSize(size); }
    // Fills the summary and puts the capture time into the name bar.
    void reloadInfo(const ImageProperties& properties);
    void reloadInfo(const CaptureSummary& summary);
    void showProgress(bool show);
    // With the picture (a narrow page) or without it, the summary at the top (a wide page,
    // whose picture pane shows the picture).
    void setPictureShown(bool shown);
    bool pictureShown() const { return m_pictureShown; }
    // Where the summary strip ends.
    int summaryBottom() const { return m_pictureShown ? kHeight : kSummaryHeight; }
    void clearData();

    // The transparent button over the picture (Tab reaches it; a click or Enter opens the
    // full view).
    QPushButton* pictureButton() const { return m_button; }

signals:
    void pictureClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    PictureView* m_imageView = nullptr;
    QPushButton* m_favButton = nullptr;
    QPushButton* m_revertButton = nullptr;
    QPushButton* m_button = nullptr;
    ColorView* m_coverView = nullptr;
    NameView* m_nameView = nullptr;
    InfoView* m_infoView = nullptr;
    CircularProgressView* m_progressView = nullptr;
    bool m_pictureShown = true;
};
