#pragma once
// What the proof and print preview chart pages read of the wizard's proof
// view: whether a picture is loaded, how to match it, the pictures
// themselves and the caption's profile name and intent.

#include <QImage>

#include <cstdint>
#include <string>

namespace cvx::target {

class PreviewPictureOwner {
public:
    virtual ~PreviewPictureOwner() = default;
    virtual bool HasPreviewPictures() const = 0;
    virtual std::int64_t GetMatchingCommand() const = 0;
    virtual bool DoMatchPreviewPicture(std::int64_t command) = 0;
    virtual QImage PrintPreviewPicture() const = 0;
    virtual QImage MatchedPicture() const = 0;
    virtual std::string ProfileName() const = 0;
    virtual std::string IntentText() const = 0;
};

}  // namespace cvx::target
