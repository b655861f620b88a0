#pragma once
// The contact sheet of a headless session: every picture as a thumbnail in a grid, each with its
// caption and name below it; a picture that could not be taken is a coloured box with the reason.
#include <QColor>
#include <QImage>
#include <QRect>
#include <string>
#include <vector>

#include "frame/app/session/SessionShot.h"
#include "frame/host/FileReplace.h"

class QPainter;

namespace frame {

class FrameTexts;

class ContactSheet {
public:
    static constexpr int kColumns = 6;
    static constexpr int kThumbnailWidth = 256;
    static constexpr int kThumbnailHeight = 180;
    static constexpr int kMargin = 12;
    static const QColor kBackground;
    static const QColor kFailed;

    explicit ContactSheet(int columns = kColumns);

    // With `pictures`, each picture is read from that folder by its name, never through a link.
    QImage Compose(const std::vector<SessionShot>& shots,
                   const FileReplace::Folder* pictures = nullptr) const;
    // Written whole or not at all (WholeFile, with `into` inside that folder); false with the reason in
    // `error`.
    bool Write(const std::vector<SessionShot>& shots, const std::string& pngPath, const FrameTexts& texts,
               std::string& error, const FileReplace::Folder* into = nullptr,
               const FileReplace::Folder* pictures = nullptr) const;

    // Where the cell of the shot at `index` draws its picture and its caption.
    QRect Thumbnail(size_t index) const;
    QRect CaptionArea(size_t index) const;

private:
    int CaptionHeight() const;
    void DrawPicture(QPainter& painter, const QRect& box, const SessionShot& shot,
                     const FileReplace::Folder* pictures) const;
    void DrawProblem(QPainter& painter, const QRect& box, const QColor& colour,
                     const std::string& text) const;
    void DrawCaption(QPainter& painter, const QRect& box, const SessionShot& shot) const;

    int columns_;
};

}  // namespace frame
