/*
 * Shows the puzzle's words in a fixed set of places and queues those that do not fit. Show works
 * out the places, so it must run before OnWordAddedToGrid adds words. wordItemList_ holds every
 * word, waiting or not, and is what counting and matching go through; hiddenWordItemList_ holds
 * just the waiting ones, oldest first. Grid selections and random picks both end in SetWordFound,
 * where a found word can give up its place to the first in the queue. Clear destroys the items,
 * whereas Show merely empties the lists.
 */
#include "game/wordbank/WordbankManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "game/core/ObjectNames.h"
#include "game/gameplay/GameScreenManager.h"
#include "game/wordbank/WordItem.h"

namespace Lexigrove::GameScreen {

void WordbankManager::Awake() {
  if (Engine::GameObject* theme = gameObject()->FindChild(Names::kTheme))
    themeLabel = theme->GetComponent<Engine::TextMesh>();
  if (Engine::GameObject* count = gameObject()->FindChild(Names::kFoundCount))
    foundCountLabel = count->GetComponent<Engine::TextMesh>();
  if (Engine::GameObject* waiting = gameObject()->FindChild(Names::kWaitingCount))
    waitingCountLabel = waiting->GetComponent<Engine::TextMesh>();
}

void WordbankManager::Init(GameScreenManager* gameScreenManager) {
  this->gameScreenManager = gameScreenManager;
  gridManager_ = gameScreenManager->gridManager;
}

void WordbankManager::Show(const Data::BoardData& boardData) {
  wordItemList_.clear();
  hiddenWordItemList_.clear();
  positionsList_ = GeneratePositionsList(boardData.wordCount);
  if (themeLabel) themeLabel->text = GetThemeText(boardData.category);
  UpdateCounts();
}

std::string WordbankManager::GetThemeText(const std::string& category) {
  static const char* const small[] = {"a",  "an", "and", "as", "at",  "by", "for",
                                      "in", "of", "on",  "or", "the", "to"};
  std::string text;
  std::string word;
  // Ends the current word: lower case throughout, then a capital unless it is a small word after
  // the first. "OUT OF THE BOX" becomes "Out of the Box". An empty word is skipped, so repeated
  // spaces collapse into one.
  auto flush = [&] {
    if (word.empty()) return;
    for (char& c : word)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    const bool isSmall =
        std::any_of(std::begin(small), std::end(small), [&](const char* w) { return word == w; });
    if (text.empty() || !isSmall) {
      if (word[0] >= 'a' && word[0] <= 'z') word[0] = static_cast<char>(word[0] - 'a' + 'A');
    }
    if (!text.empty()) text += ' ';
    text += word;
    word.clear();
  };
  for (char c : category) {
    if (c == ' ')
      flush();
    else
      word.push_back(c);
  }
  // The last word has no space after it to end it.
  flush();
  return text;
}

int WordbankManager::GetFoundWordCount() const {
  return static_cast<int>(std::count_if(wordItemList_.begin(), wordItemList_.end(),
                                        [](const WordItem* item) { return item->isFound(); }));
}

std::string WordbankManager::GetFoundCountText() const {
  return std::to_string(GetFoundWordCount()) + " / " + std::to_string(wordItemList_.size());
}

std::string WordbankManager::GetWaitingCountText() const {
  // With nobody waiting the label is blank instead of "+0 more".
  return hiddenWordItemList_.empty() ? std::string()
                                     : "+" + std::to_string(hiddenWordItemList_.size()) + " more";
}

void WordbankManager::UpdateCounts() {
  if (foundCountLabel) foundCountLabel->text = GetFoundCountText();
  if (waitingCountLabel) waitingCountLabel->text = GetWaitingCountText();
}

// Gives 4, 6 or 9 places, filled row by row from the left. Nine is the most, so of 12 words 9 are
// shown and 3 wait.
std::vector<Engine::Vec3> WordbankManager::GeneratePositionsList(int totalWords) {
  std::vector<float> columns;
  std::vector<float> rows;
  if (totalWords <= 4) {
    columns = {-3.4f, 3.4f};
    rows = {0.2f, -1.2f};
  } else if (totalWords <= 6) {
    columns = {-3.4f, 3.4f};
    rows = {0.3f, -0.5f, -1.3f};
  } else {
    columns = {-4.6f, 0.0f, 4.6f};
    rows = {0.3f, -0.5f, -1.3f};
  }
  std::vector<Engine::Vec3> positions;
  for (float y : rows)
    for (float x : columns) positions.emplace_back(x, y, 0.0f);
  return positions;
}

void WordbankManager::OnWordAddedToGrid(const std::string& actualWord, const std::string& wordWithoutSpaces,
                                        int startCol, int startRow, int endCol, int endRow) {
  Engine::GameObject& object = gameObject()->scene().Instantiate(wordItemTemplate, gameObject());
  WordItem* item = object.GetComponent<WordItem>();
  if (!item) {
    Engine::Log::Error("WordbankManager: the word item template carries no WordItem.");
    item = &object.AddComponent<WordItem>();
    // Awake finds the item's label, so it has to run before Init writes the word into it.
    gameObject()->scene().RunPendingAwakes();
  }
  item->Init(this, actualWord, wordWithoutSpaces, startCol, startRow, endCol, endRow);
  wordItemList_.push_back(item);
  // The item is already in the list, so its place is at size - 1; with 9 places the tenth word is
  // the first to wait.
  if (wordItemList_.size() > positionsList_.size()) {
    hiddenWordItemList_.push_back(item);
    object.SetActive(false);
  } else {
    object.transform.localPosition = positionsList_[wordItemList_.size() - 1];
  }
  UpdateCounts();
}

// Waiting words match too, though the bank does not show them yet. Found ones are skipped, so a
// spelling placed twice can be found twice.
WordItem* WordbankManager::OnGridLettersSelected(const std::string& selectionString) {
  for (WordItem* item : wordItemList_) {
    if (!item->isFound() && item->wordWithoutSpaces() == selectionString) {
      SetWordFound(item);
      return item;
    }
  }
  return nullptr;
}

WordItem* WordbankManager::GetRandomWordAndSetAsFound() {
  const int count = static_cast<int>(wordItemList_.size());
  if (count == 0) return nullptr;
  // Walks one full lap from a random start, wrapping at the end: 5 words from index 3 are tried as
  // 3, 4, 0, 1, 2. This ends even when all are found.
  const int start = Engine::Random::Range(0, count);
  for (int offset = 0; offset < count; ++offset) {
    WordItem* item = wordItemList_[static_cast<std::size_t>((start + offset) % count)];
    if (!item->isFound()) {
      SetWordFound(item);
      return item;
    }
  }
  return nullptr;
}

WordItem* WordbankManager::GetUnfoundWord() const {
  for (WordItem* item : wordItemList_)
    if (!item->isFound()) return item;
  return nullptr;
}

// True for an empty bank as well.
bool WordbankManager::CheckIfAllWordsFound() const {
  return std::all_of(wordItemList_.begin(), wordItemList_.end(),
                     [](const WordItem* item) { return item->isFound(); });
}

void WordbankManager::FlipWordCoordinates() {
  // Found and waiting words are turned too, so the whole list stays in one orientation.
  for (WordItem* item : wordItemList_) item->FlipCoordinates();
}

void WordbankManager::Clear() {
  positionsList_.clear();
  // Its items are also in wordItemList_, through which each is destroyed once.
  hiddenWordItemList_.clear();
  Engine::Scene& scene = gameObject()->scene();
  for (WordItem* item : wordItemList_) {
    // A fade that is still running must not call back into a cleared bank.
    if (item->textLabel()) Engine::Tweens::StopTweensOf(*item->textLabel()->gameObject());
    scene.Destroy(item->gameObject());
  }
  wordItemList_.clear();
  if (themeLabel) themeLabel->text.clear();
  if (foundCountLabel) foundCountLabel->text.clear();
  if (waitingCountLabel) waitingCountLabel->text.clear();
}

void WordbankManager::SetWordFound(WordItem* item) {
  // With an empty queue no place needs freeing, so the word stays, dimmed.
  if (hiddenWordItemList_.empty()) {
    item->SetAsFound(false, nullptr, false);
  } else if (const auto waiting = std::find(hiddenWordItemList_.begin(), hiddenWordItemList_.end(), item);
             waiting != hiddenWordItemList_.end()) {
    // A waiting word leaves the queue unseen; otherwise it would later fade in as if still to be
    // found.
    hiddenWordItemList_.erase(waiting);
    item->SetAsFound(false, nullptr, true);
  } else {
    // The fade frees the place. Holding item in the callback relies on Clear stopping the fade
    // before it destroys the item.
    item->SetAsFound(
        true, [this, item] { OnFoundWordFadedOut(item); }, false);
  }
  UpdateCounts();
}

void WordbankManager::OnFoundWordFadedOut(WordItem* item) {
  // The queue may have emptied during the fade: with two words fading and one waiting, the second
  // to finish finds nobody and comes back dimmed in its own place.
  if (hiddenWordItemList_.empty()) {
    item->SetAsFound(false, nullptr, false);
    return;
  }
  WordItem* next = hiddenWordItemList_.front();
  hiddenWordItemList_.erase(hiddenWordItemList_.begin());
  UpdateCounts();
  // The faded item is inactive but stays in wordItemList_, so it still counts as found and its
  // position can be passed on.
  next->transform().localPosition = item->transform().localPosition;
  next->FadeIn();
}

}  // namespace Lexigrove::GameScreen
