#pragma once

#include "ui/VideoCollectionViewCell.h"

class PrivacyLineView;

// The page of a video or audio item: asks the page loader for the poster frame and the
// model, and shows them once they are back. A result for an item the page no longer shows
// is never applied.
class VideoInfoCollectionViewCell : public VideoCollectionViewCell {
    Q_OBJECT
public:
    explicit VideoInfoCollectionViewCell(
        const QString& reuseIdentifier = QStringLiteral("VideoCellID"), QWidget* parent = nullptr);
    ~VideoInfoCollectionViewCell() override;

    void display(const ProviderData& item) override;
    void prepareForReuse() override;

    QImage picture() const override { return m_picture; }
    qint64 pixelSide() const override;

protected:
    void layoutChanged(bool wide) override;
    void resizeEvent(QResizeEvent* event) override;
    int wideHeaderExtra() const override;

private:
    void cancelRequest();
    PageRequest pictureRequest(const QUrl& url) const;
    void sharpen();
    void setPicture(const QImage& picture);

    quint64 m_ticket = 0;
    QImage m_picture;
    PrivacyLineView* m_privacyLine = nullptr;
};
