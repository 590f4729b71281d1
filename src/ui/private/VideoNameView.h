#pragma once

#include "ui/private/NameView.h"

// The name bar of a video page: file name and creation date share one line.
class VideoNameView : public NameView {
    Q_OBJECT
public:
    explicit VideoNameView(QWidget* parent = nullptr);

protected:
    void layoutLabels() override;
};
