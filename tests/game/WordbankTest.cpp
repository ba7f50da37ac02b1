// The word bank: slots by word count, words waiting for a slot, matching a
// selection, found words dimmed in place or faded out for a waiting word,
// the hint's random pick, and the words' cells turned with the grid.
#include <gtest/gtest.h>

#include <cmath>

#include "support/BoardTestSupport.h"

namespace {

using Lexigrove::Data::BoardData;
using Lexigrove::GameScreen::WordbankManager;
using Lexigrove::GameScreen::WordItem;
using Lexigrove::Testing::BoardFixture;

// A word bank shown for a board of wordCount words, filled with words
// W0, W1, ... placed along row i.
class WordbankTest : public testing::Test {
 protected:
  // wordCount decides the slots and placed says how many words really arrive. They are separate so
  // that a test can have words without a slot (12, 12) or slots without a word (7, 4).
  void ShowWords(int wordCount, int placed) {
    bank.Show(BoardData{"TEST", 10, 10, wordCount, 0});
    for (int i = 0; i < placed; ++i) {
      const std::string word = "W" + std::to_string(i);
      // The row wraps at 10 to stay on the board, so W10 shares row 0 with W0. That does no harm
      // here, because a selection is matched by its text and not by its cells.
      bank.OnWordAddedToGrid(word, word, 0, i % 10, 1, i % 10);
    }
  }
  // Items are numbered in the order they were placed, waiting words included. The reference is
  // good only until Clear, which destroys the items.
  WordItem& Item(int i) { return *bank.wordItemList()[static_cast<std::size_t>(i)]; }
  static float Alpha(const WordItem& item) { return item.textLabel()->alpha(); }
  static bool Shown(const WordItem& item) { return item.gameObject()->activeSelf(); }
  // Frames of a tenth of a second.
  void Seconds(float seconds) { board.Frames(static_cast<int>(std::lround(seconds * 10.0f)), 0.1f); }

  // The board has to be declared before the bank: members are initialised in this order, and the
  // reference below is taken from the board.
  BoardFixture board;
  WordbankManager& bank = *board.bank;
};

TEST_F(WordbankTest, SlotsFollowTheRequestedWordCount) {
  struct Case {
    int totalWords;
    std::vector<Engine::Vec3> slots;
  };
  // Slots run row by row from left to right, and a word's place in the list is its slot, so the
  // order of these vectors matters as much as their values.
  const std::vector<Engine::Vec3> four = {
      {-3.4f, 0.2f, 0}, {3.4f, 0.2f, 0}, {-3.4f, -1.2f, 0}, {3.4f, -1.2f, 0}};
  const std::vector<Engine::Vec3> six = {{-3.4f, 0.3f, 0}, {3.4f, 0.3f, 0},   {-3.4f, -0.5f, 0},
                                         {3.4f, -0.5f, 0}, {-3.4f, -1.3f, 0}, {3.4f, -1.3f, 0}};
  const std::vector<Engine::Vec3> nine = {{-4.6f, 0.3f, 0},  {0, 0.3f, 0},  {4.6f, 0.3f, 0},
                                          {-4.6f, -0.5f, 0}, {0, -0.5f, 0}, {4.6f, -0.5f, 0},
                                          {-4.6f, -1.3f, 0}, {0, -1.3f, 0}, {4.6f, -1.3f, 0}};
  // The counts sit on both sides of each limit: 4 still gets four slots, 5 gets six, 7 gets nine.
  // Nine is the most there is, and a count of 0 still gets four.
  const Case cases[] = {{0, four}, {1, four}, {4, four}, {5, six}, {6, six}, {7, nine}, {12, nine}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.totalWords);
    EXPECT_EQ(WordbankManager::GeneratePositionsList(c.totalWords), c.slots);
  }
}

TEST_F(WordbankTest, WordsBeyondTheSlotsWaitHidden) {
  ShowWords(12, 12);
  ASSERT_EQ(bank.wordItemList().size(), 12u);
  for (int i = 0; i < 9; ++i) {
    EXPECT_TRUE(Shown(Item(i)));
    EXPECT_EQ(Item(i).transform().localPosition, bank.positionsList()[static_cast<std::size_t>(i)]);
  }
  ASSERT_EQ(bank.hiddenWordItemList().size(), 3u);
  for (int i = 9; i < 12; ++i) {
    EXPECT_FALSE(Shown(Item(i)));
    // Waiting words keep their placement order, so W9 is at the head and is the first to take a
    // slot that comes free.
    EXPECT_EQ(bank.hiddenWordItemList()[static_cast<std::size_t>(i - 9)], &Item(i));
  }
  EXPECT_EQ(Item(3).textLabel()->text, "W3");
}

TEST_F(WordbankTest, FewerPlacedWordsThanRequestedKeepTheRequestedSlots) {
  ShowWords(7, 4);  // the generator placed only four of seven
  EXPECT_EQ(bank.positionsList().size(), 9u);
  // Slot 3 of the nine-slot layout begins the second row. Had the slots followed the four placed
  // words, W3 would sit at (3.4, -1.2).
  EXPECT_EQ(Item(3).transform().localPosition, Engine::Vec3(-4.6f, -0.5f, 0));
  EXPECT_TRUE(bank.hiddenWordItemList().empty());
}

TEST_F(WordbankTest, FoundWordStaysDimmedInItsSlotWhenNothingWaits) {
  ShowWords(6, 6);
  WordItem* found = bank.OnGridLettersSelected("W4");
  ASSERT_EQ(found, &Item(4));
  EXPECT_TRUE(found->isFound());
  EXPECT_FLOAT_EQ(Alpha(*found), 0.25f);
  EXPECT_TRUE(Shown(*found));
  // Longer than a fade of 0.7 seconds, so a fade started by mistake would show in the checks that
  // follow.
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(Alpha(*found), 0.25f);
  EXPECT_EQ(found->transform().localPosition, bank.positionsList()[4]);
  // A found word is not found again.
  EXPECT_EQ(bank.OnGridLettersSelected("W4"), nullptr);
}

TEST_F(WordbankTest, FoundShownWordFadesOutAndTheFirstWaitingWordTakesItsSlot) {
  ShowWords(12, 12);
  // Three words are waiting, so this one fades out to make room instead of being dimmed in place.
  WordItem& found = *bank.OnGridLettersSelected("W2");
  EXPECT_TRUE(found.isFound());  // at once, before the fade ends
  EXPECT_FALSE(bank.CheckIfAllWordsFound());
  Seconds(0.3f);
  EXPECT_TRUE(Shown(found));
  EXPECT_NEAR(Alpha(found), 1.0f - 0.3f / 0.7f, 0.02f);  // linear
  // 0.8 seconds have passed in all, just over the fade's 0.7, so the next word has its slot but
  // has hardly begun to fade in.
  Seconds(0.5f);
  EXPECT_FALSE(Shown(found));
  WordItem& next = Item(9);
  EXPECT_TRUE(Shown(next));
  // The new word takes the slot of the word it replaces, slot 2, and not one that follows from its
  // own number.
  EXPECT_EQ(next.transform().localPosition, bank.positionsList()[2]);
  EXPECT_LT(Alpha(next), 0.5f);
  EXPECT_EQ(bank.hiddenWordItemList().size(), 2u);
  Seconds(0.8f);
  EXPECT_FLOAT_EQ(Alpha(next), 1.0f);

  // Two more replacements use up the waiting words; later found words stay dimmed.
  bank.OnGridLettersSelected("W0");
  // Each wait covers a whole fade-out, so the replacements don't overlap: W10 goes to slot 0 and
  // W11 to slot 1.
  Seconds(0.8f);
  bank.OnGridLettersSelected("W1");
  Seconds(0.8f);
  EXPECT_TRUE(bank.hiddenWordItemList().empty());
  EXPECT_EQ(Item(10).transform().localPosition, bank.positionsList()[0]);
  EXPECT_EQ(Item(11).transform().localPosition, bank.positionsList()[1]);
  WordItem& last = *bank.OnGridLettersSelected("W5");
  EXPECT_TRUE(Shown(last));
  EXPECT_FLOAT_EQ(Alpha(last), 0.25f);
}

TEST_F(WordbankTest, TwoShownWordsFoundWithinOneFadeShareTheOneWaitingWord) {
  ShowWords(10, 10);
  WordItem& first = *bank.OnGridLettersSelected("W0");
  Seconds(0.3f);
  // The first fade has 0.4 seconds to go and W9 is still waiting, so this word starts to fade as
  // well. Who gets W9 is settled when a fade ends, not when a word is found.
  WordItem& second = *bank.OnGridLettersSelected("W1");
  Seconds(0.5f);  // the first fade has ended
  EXPECT_FALSE(Shown(first));
  EXPECT_TRUE(Shown(Item(9)));
  EXPECT_EQ(Item(9).transform().localPosition, bank.positionsList()[0]);
  EXPECT_TRUE(Shown(second));  // still fading
  Seconds(0.5f);               // the second fade has ended: nothing waits, it comes back dimmed
  EXPECT_TRUE(Shown(second));
  EXPECT_FLOAT_EQ(Alpha(second), 0.25f);
  EXPECT_EQ(second.transform().localPosition, bank.positionsList()[1]);
  EXPECT_FALSE(Shown(first));
}

TEST_F(WordbankTest, WaitingWordFoundOnTheGridIsNeverShown) {
  ShowWords(10, 10);
  // W9 is the only word without a slot. Finding it takes it off the waiting list at once, so no
  // later fade can bring it into view.
  WordItem& waiting = *bank.OnGridLettersSelected("W9");
  EXPECT_TRUE(waiting.isFound());
  EXPECT_FALSE(Shown(waiting));
  EXPECT_TRUE(bank.hiddenWordItemList().empty());
  Seconds(1.0f);
  EXPECT_FALSE(Shown(waiting));
  for (int i = 0; i < 9; ++i) EXPECT_FALSE(Item(i).isFound());
  // Nothing waits now: a shown word stays dimmed in place.
  EXPECT_FLOAT_EQ(Alpha(*bank.OnGridLettersSelected("W3")), 0.25f);
}

TEST_F(WordbankTest, DimmingAWordThatFadesInStopsTheFade) {
  ShowWords(10, 10);
  bank.OnGridLettersSelected("W0");
  Seconds(0.8f);
  WordItem& fadingIn = Item(9);
  ASSERT_LT(Alpha(fadingIn), 1.0f);
  // W9 left the waiting list when it took the slot of W0. The fade-in still running has to be
  // stopped here, or its next frames would raise the alpha from 0.25 back to 1.
  bank.OnGridLettersSelected("W9");  // nothing waits: dimmed in place
  EXPECT_FLOAT_EQ(Alpha(fadingIn), 0.25f);
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(Alpha(fadingIn), 0.25f);
  EXPECT_TRUE(Shown(fadingIn));
}

TEST_F(WordbankTest, FadeOutCallbackRunsOnceAfterTheItemIsHidden) {
  ShowWords(4, 4);
  int calls = 0;
  bool hiddenAtCall = false;
  // The item is called directly, without the bank, so the callback is the test's own and no
  // waiting word takes the slot.
  Item(1).SetAsFound(
      true,
      [&] {
        ++calls;
        // Noted inside the callback because a check afterwards couldn't tell whether the item was
        // hidden before the call or after it.
        hiddenAtCall = !Shown(Item(1));
      },
      false);
  EXPECT_TRUE(Item(1).isFound());
  Seconds(0.6f);
  EXPECT_EQ(calls, 0);
  Seconds(0.2f);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(hiddenAtCall);
  Seconds(1.0f);
  EXPECT_EQ(calls, 1);
}

TEST_F(WordbankTest, SelectionMatchesTheWordWithoutSpacesExactly) {
  bank.Show(BoardData{"TEST", 10, 10, 4, 0});
  // The first text is the one shown and the second is the one a selection is compared with.
  bank.OnWordAddedToGrid("ICE CREAM", "ICECREAM", 0, 0, 7, 0);
  bank.OnWordAddedToGrid("Fig", "Fig", 0, 1, 2, 1);
  EXPECT_EQ(Item(0).textLabel()->text, "ICE CREAM");
  // The shown text with its space doesn't match, and a miss leaves the word unfound, so the right
  // selection below still finds it.
  EXPECT_EQ(bank.OnGridLettersSelected("ICE CREAM"), nullptr);
  EXPECT_EQ(bank.OnGridLettersSelected("FIG"), nullptr);  // case counts
  EXPECT_EQ(bank.OnGridLettersSelected("ICECREAM"), &Item(0));
  EXPECT_EQ(bank.OnGridLettersSelected("Fig"), &Item(1));
  // Only the two placed words have to be found, though the board asked for four.
  EXPECT_TRUE(bank.CheckIfAllWordsFound());
}

TEST_F(WordbankTest, RepeatedEntriesAreFoundInPlacementOrder) {
  bank.Show(BoardData{"TEST", 10, 10, 4, 0});
  bank.OnWordAddedToGrid("KIWI", "KIWI", 0, 0, 3, 0);
  bank.OnWordAddedToGrid("LIME", "LIME", 0, 1, 3, 1);
  bank.OnWordAddedToGrid("KIWI", "KIWI", 0, 2, 3, 2);
  EXPECT_EQ(bank.OnGridLettersSelected("KIWI"), &Item(0));
  // The first KIWI is found, so the search in placement order stops at LIME and doesn't reach the
  // second KIWI.
  EXPECT_EQ(bank.GetUnfoundWord(), &Item(1));
  EXPECT_EQ(bank.OnGridLettersSelected("KIWI"), &Item(2));
  EXPECT_EQ(bank.OnGridLettersSelected("KIWI"), nullptr);
}

TEST_F(WordbankTest, HintPicksFromARandomStartAndWrapsAround) {
  ShowWords(4, 4);
  int start = 2;
  // The script stands in for the random number. It captures start by reference, so changing the
  // variable later moves the next pick without a new script. The range runs to 4 even when some
  // words are found, because the start is drawn among all of them.
  Engine::Random::SetScript([&](int min, int max) {
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 4);
    return start;
  });
  // The search begins at 2 and steps past words already found: 2, then 3, then round to 0. From 3
  // it passes 3 and 0, both found, and ends at 1.
  EXPECT_EQ(bank.GetRandomWordAndSetAsFound(), &Item(2));
  EXPECT_EQ(bank.GetRandomWordAndSetAsFound(), &Item(3));
  EXPECT_EQ(bank.GetRandomWordAndSetAsFound(), &Item(0));  // wrapped
  start = 3;
  EXPECT_EQ(bank.GetRandomWordAndSetAsFound(), &Item(1));
  EXPECT_TRUE(bank.CheckIfAllWordsFound());
  EXPECT_EQ(bank.GetRandomWordAndSetAsFound(), nullptr);
  EXPECT_EQ(bank.GetUnfoundWord(), nullptr);
  // The script refers to the local variable start, so it mustn't stay set once this test has
  // ended.
  Engine::Random::SetScript({});
}

TEST_F(WordbankTest, EmptyBankCountsAsAllFound) {
  bank.Show(BoardData{"TEST", 10, 10, 4, 0});
  // With no words placed there is none left unfound, so the answer is true as soon as a board is
  // shown and before its first word arrives.
  EXPECT_TRUE(bank.CheckIfAllWordsFound());
  EXPECT_EQ(bank.GetRandomWordAndSetAsFound(), nullptr);
  EXPECT_EQ(bank.OnGridLettersSelected(""), nullptr);
}

TEST_F(WordbankTest, CoordinatesTurnWithTheGrid) {
  board.ShowBoard(10, 10, {"APPLE"}, 1);
  bank.OnWordAddedToGrid("WORD", "WORD", 2, 3, 5, 3);
  // The board may have put its own word in the bank first, so the word under test is taken from
  // the end.
  WordItem& word = *bank.wordItemList().back();
  // A half turn on a 10 by 10 grid maps each column and row n to 9 - n: (2, 3) to (5, 3) becomes
  // (7, 6) to (4, 6). Start and end keep their roles, so the word now runs right to left.
  word.FlipCoordinates();
  EXPECT_EQ((std::vector<int>{word.startCol(), word.startRow(), word.endCol(), word.endRow()}),
            (std::vector<int>{7, 6, 4, 6}));
  // The bank turns the words it holds, and a second half turn brings this one back to where it
  // began.
  bank.FlipWordCoordinates();
  EXPECT_EQ((std::vector<int>{word.startCol(), word.startRow(), word.endCol(), word.endRow()}),
            (std::vector<int>{2, 3, 5, 3}));
}

TEST_F(WordbankTest, ClearDuringAFadeDestroysTheItemsWithoutCallingBack) {
  ShowWords(10, 10);
  bank.OnGridLettersSelected("W0");
  Seconds(0.3f);
  // The fade of W0 has 0.4 seconds left and would end by handing its slot to W9. Both items are
  // destroyed here, so that ending mustn't run any more.
  bank.Clear();
  EXPECT_TRUE(bank.wordItemList().empty());
  EXPECT_TRUE(bank.hiddenWordItemList().empty());
  EXPECT_TRUE(bank.positionsList().empty());
  Seconds(1.0f);
  for (const auto& child : bank.gameObject()->children())
    EXPECT_EQ(child->GetComponent<WordItem>(), nullptr) << "only the theme line stays";
}

}  // namespace

namespace {

TEST(WordbankThemeTest, TheThemeReadsAsATitleOfTheCategory) {
  // "of" and "and" stay in lower case within a title but not as its first word. A single letter
  // such as the T of "T REX" keeps its capital.
  const std::pair<const char*, const char*> cases[] = {
      {"ICE CREAM", "Ice Cream"},
      {"ANIMALS", "Animals"},
      {"BIRDS OF PREY", "Birds of Prey"},
      {"OF MICE AND MEN", "Of Mice and Men"},
      {"TEA TIME", "Tea Time"},
      {"T REX", "T Rex"},
      {"", ""},
  };
  for (const auto& [category, theme] : cases)
    EXPECT_EQ(WordbankManager::GetThemeText(category), theme) << category;
}

TEST_F(WordbankTest, TheThemeLineNamesTheCategoryAndCountsEveryFoundWord) {
  ASSERT_NE(bank.themeLabel, nullptr);
  ASSERT_NE(bank.foundCountLabel, nullptr);
  bank.Show(BoardData{"ICE CREAM", 10, 10, 12, 0});
  EXPECT_EQ(bank.themeLabel->text, "Ice Cream");
  EXPECT_EQ(bank.foundCountLabel->text, "0 / 0");
  for (int i = 0; i < 11; ++i) {  // one word short of the count: the count is of placed words
    const std::string word = "W" + std::to_string(i);
    bank.OnWordAddedToGrid(word, word, 0, i % 10, 1, i % 10);
  }
  EXPECT_EQ(bank.foundCountLabel->text, "0 / 11");

  bank.OnGridLettersSelected("W0");  // a shown word
  EXPECT_EQ(bank.foundCountLabel->text, "1 / 11");
  // With 11 words and nine slots, W9 and W10 wait. A waiting word counts as found although it was
  // never shown.
  bank.OnGridLettersSelected("W10");  // a waiting word, found on the grid
  EXPECT_EQ(bank.foundCountLabel->text, "2 / 11");
  bank.OnGridLettersSelected("NOT A WORD");
  EXPECT_EQ(bank.foundCountLabel->text, "2 / 11");
  ASSERT_NE(bank.GetRandomWordAndSetAsFound(), nullptr);  // a hint
  EXPECT_EQ(bank.foundCountLabel->text, "3 / 11");
  Seconds(1.0f);  // fades and replacements do not count twice
  EXPECT_EQ(bank.foundCountLabel->text, "3 / 11");
  EXPECT_EQ(bank.GetFoundWordCount(), 3);

  // Each call finds one more word and the null at the end stops the loop, so the remaining eight
  // bring the count from 3 to 11.
  while (bank.GetRandomWordAndSetAsFound()) {
  }
  EXPECT_EQ(bank.foundCountLabel->text, "11 / 11");
  bank.Clear();
  EXPECT_EQ(bank.themeLabel->text, "");
  EXPECT_EQ(bank.foundCountLabel->text, "");
}

TEST_F(WordbankTest, TheWaitingCountFollowsTheWaitingWordsAndIsEmptyWhenNoneWait) {
  ASSERT_NE(bank.waitingCountLabel, nullptr);
  ShowWords(6, 6);
  EXPECT_EQ(bank.waitingCountLabel->text, "") << "every word has a slot";
  bank.Clear();
  // Eleven placed words less nine slots leave 2 waiting. The twelve requested would give 3.
  ShowWords(12, 11);
  EXPECT_EQ(bank.waitingCountLabel->text, "+2 more");
  // Two shown words found within one fade: the count holds until their
  // fades end and each has taken a waiting word.
  bank.OnGridLettersSelected("W0");
  bank.OnGridLettersSelected("W1");
  EXPECT_EQ(bank.waitingCountLabel->text, "+2 more");
  Seconds(1.0f);
  EXPECT_EQ(bank.waitingCountLabel->text, "");
  bank.Clear();
  // Three words wait when the bank is cleared this time, so the label has to be emptied by Clear
  // itself and not by words taking slots.
  ShowWords(12, 12);
  bank.Clear();
  EXPECT_EQ(bank.waitingCountLabel->text, "");
}

}  // namespace
