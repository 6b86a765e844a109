#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

#include "core/interaction.h"

namespace orvane::core {

// A person whose folder dialog can open at a given folder (the one chosen last
// time, the company's export folder). The Qt person and the scripted person of
// the tests are such a person besides their Interaction.
class FolderFromStart {
 public:
  virtual ~FolderFromStart() = default;
  // The folder chosen, the dialog opening at `start` (its usual folder when
  // `start` is empty or no folder); nullopt when the person cancels.
  virtual std::optional<std::filesystem::path> chooseFolderFrom(std::string_view title,
                                                                const std::filesystem::path& start) = 0;
};

// Asks `person` for a folder, opening at `start` when its dialog can.
inline std::optional<std::filesystem::path> chooseFolderFrom(Interaction& person, std::string_view title,
                                                             const std::filesystem::path& start) {
  if (auto* fromStart = dynamic_cast<FolderFromStart*>(&person)) return fromStart->chooseFolderFrom(title, start);
  return person.chooseFolder(title);
}

}  // namespace orvane::core
