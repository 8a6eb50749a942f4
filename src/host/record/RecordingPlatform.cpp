/*
 * Passes each frame of the wrapped platform to the sink and returns its rounded step; save() only
 * sets a flag, which the next beginFrame carries out.
 */
#include "host/record/RecordingPlatform.h"

#include "host/record/RecordingFormat.h"

namespace host::record {

RecordingPlatform::RecordingPlatform(Platform& inner, std::unique_ptr<RecordingSink> sink)
    : inner_(&inner), writer_(std::move(sink)) {}

RecordingPlatform::~RecordingPlatform() { finish(); }

std::optional<Image> RecordingPlatform::lastPicture() {
  Image picture;
  if (writer_->frames() == 0 || !inner_->renderer().readPixels(picture) || picture.empty()) return std::nullopt;
  return picture;
}

double RecordingPlatform::beginFrame(FrameInput& input) {
  // Comes before the inner beginFrame, so that the picture and the end line belong to the frame
  // just drawn, not to the one beginning.
  if (savePending_) {
    savePending_ = false;
    writer_->markEnd(lastPicture());
  }
  const std::int64_t micros = stepMicros(inner_->beginFrame(input));
  writer_->frame(micros, input);
  return stepSeconds(micros);
}

bool RecordingPlatform::save() {
  if (finished_ || !writer_->healthy()) return false;
  savePending_ = true;
  return true;
}

void RecordingPlatform::finish() {
  if (finished_) return;
  finished_ = true;
  savePending_ = false;
  writer_->finish(lastPicture());
}

}  // namespace host::record
