/*
 * Gives the words and the tick state listed for an image path, out of a table read once. The first
 * lookup of either kind loads the table into a map, and later lookups only search it. Words are
 * kept as dictionary keys and translated on each call, so a change of language needs no reload.
 */
#include "engine/gui/image_text.h"

#include "engine/core/engine.h"

namespace engine {

namespace {

constexpr std::string_view kTicked = "ticked";
constexpr std::string_view kEmpty = "empty";

}  // namespace

void ImageTexts::Load() {
  // Made before anything can fail: a table that is missing or lacks a column leaves an empty map,
  // so later lookups find nothing and do not try the load again.
  readings_.emplace();
  const std::optional<std::string> bytes = engine_.ReadResource(kTable);
  if (!bytes) {
    engine_.console().Line("gui: no image text table \"" + std::string(kTable) + "\"");
    return;
  }
  const TableLoad load = engine_.tables().LoadBytes("image_text.wov", *bytes);
  if (!load.table) return;  // the reader has said why
  const Table& table = *load.table;
  const auto image = table.ColIndex("Image"), text = table.ColIndex("Text"), mark = table.ColIndex("Mark");
  if (!image || !text || !mark) {
    engine_.console().Line("gui: the image text table lacks its Image, Text or Mark column");
    return;
  }
  for (int row = 0; row < table.RowCount(); ++row) {
    const auto path = table.TextAt(row, *image), key = table.TextAt(row, *text), how = table.TextAt(row, *mark);
    if (!path || !key || !how) continue;
    Reading reading{std::string(*key), std::nullopt};
    if (*how == kTicked || *how == kEmpty) {
      reading.ticked = *how == kTicked;
    } else if (!how->empty()) {
      engine_.console().Line("gui: the image text table marks \"" + std::string(*path) + "\" as \"" +
                             std::string(*how) + "\", neither ticked nor empty; taken as no mark");
    }
    // When a path is listed twice, the later row wins.
    readings_->insert_or_assign(std::string(*path), std::move(reading));
  }
}

const ImageTexts::Reading* ImageTexts::Find(std::string_view image) {
  if (!readings_) Load();
  const auto it = readings_->find(image);
  return it == readings_->end() ? nullptr : &it->second;
}

std::string ImageTexts::Text(std::string_view image) {
  const Reading* reading = Find(image);
  return reading && !reading->text_key.empty() ? engine_.dictionary().Translate(reading->text_key) : std::string();
}

// None stands both for an image not listed and for one listed without a mark.
std::optional<bool> ImageTexts::Ticked(std::string_view image) {
  const Reading* reading = Find(image);
  return reading ? reading->ticked : std::nullopt;
}

}  // namespace engine
