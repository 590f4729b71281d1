#pragma once

#include <QWidget>

class ColorView;
class ItemView;
struct VideoFigures;

// The summary under a video page's picture: file size, frame size (an audio file's codec)
// and duration.
class VideoInfoView : public QWidget {
    Q_OBJECT
public:
    explicit VideoInfoView(QWidget* parent = nullptr);

    void reloadData(const VideoFigures& video);
    void clearData();

    ItemView* item1View() const { return m_items[0]; }
    ItemView* item2View() const { return m_items[1]; }
    ItemView* item3View() const { return m_items[2]; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ItemView* m_items[3] = {};
    ColorView* m_lines[2] = {};
};
