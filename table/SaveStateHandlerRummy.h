#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneInstance.h"
#include "rules/ConstantRummy.h"
#include "table/SaveStateRummy.h"

struct Card;

namespace table {

// Writes the game in progress at every change of turn and layout of the human's fan, restores
// it in a new scene, counts games played and won, and deletes the record when a game ends.
class SaveStateHandlerRummy final : public Component, public SceneInstance<SaveStateHandlerRummy> {
public:
    static constexpr const char* SaveKey = "key_game_saved_data";
    static constexpr const char* BadSaveKey = "key_game_saved_data.bad";

    bool SavedDatLoaded = false;

    void SaveRummyGameState();
    // The record of the live game (what SaveRummyGameState writes).
    SaveStateRummy BuildSaveState();
    // The stored text of a record: the JSON library's compact form, field for field.
    static std::string RecordText(const SaveStateRummy& state);
    // The same into `out`, reusing its storage.
    static void WriteRecordText(const SaveStateRummy& state, std::string& out);

    // Writes one record's text after another, the same text as WriteRecordText, keeping each
    // seat's text with the seat it was written from: a seat equal to the last record's is not
    // written again (most saves change one hand). The whole text is kept too: a seat written
    // again replaces its own stretch of it, and only what follows the seats is written anew.
    class RecordTextKeeper {
    public:
        void Write(const SaveStateRummy& state, std::string& out);
        // The same, told which seats changed since the last Write to this keeper (a seat past
        // the list's end counts as changed): a seat marked 0 is not compared, its text is kept.
        void Write(const SaveStateRummy& state, std::string& out, std::span<const char> changedSeats);
        // The same text padded as PadToStoredSize pads it, kept by the keeper: valid until its
        // next write.
        const std::string& WritePadded(const SaveStateRummy& state, std::span<const char> changedSeats,
                                       std::size_t& storedSize);

    private:
        // Brings _text to the state's text (nothing after it).
        void Update(const SaveStateRummy& state, std::span<const char> changedSeats);

        struct SeatText {
            PlayerStateRummy Seat;  // what Text was written from, when SeatKept
            bool SeatKept = false;
            std::string Text;
        };
        // A list of numbers as last written ("3,17,52"), with where each number's text ends: the
        // piles change at their end (a draw, a throw), so only the changed tail is written again.
        struct IntsText {
            std::vector<int> Values;
            std::string Text;
            std::vector<std::size_t> Ends;
            void Update(const std::vector<int>& values);
        };
        std::vector<SeatText> _seats;
        IntsText _shuffled;
        IntsText _thrown;
        std::string _text;  // the last text, spaces after it once padded
        bool _textKept = false;  // _text was written from _seats' texts
    };

    // The stored record is its text followed by spaces (where JSON allows them) up to a size
    // kept from save to save, grown in steps when the text needs more: SQLite writes a value of
    // the same size over the last in place and commits only the pages whose bytes changed.
    // storedSize is the size kept so far (0 at first); text ends at it after the call.
    static void PadToStoredSize(std::string& text, std::size_t& storedSize);

    static bool SaveDataExists();
    static bool SavedGameDoesNotExists();
    void ClearSavedData();

    // Checks the stored record; a record that cannot be restored is logged and moved aside
    // under the ".bad" key. True when a usable saved game remains.
    static bool CheckSavedGame();
    // The reason a record cannot be restored, or nullopt when it can.
    static std::optional<std::string> ValidateSaveState(const SaveStateRummy& state);

    void LoadSavedGameData();
    void LoadPlayerInformationForNewRound(bool forNewRound);
    void LoadUiInformations();
    const std::vector<Card*>& GetDeckCardList() const { return _deckCardList; }
    Card* GetCardOfIndex(int cardIndex) const;
    void ContinuePreviousGame();

    void IncrementRummyGamePlays();
    void IncrementRummyGameWins();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // For each seat and group of a record, the type its group name was last written from.
    using GroupTypesKept = std::vector<std::vector<GroupTypeRummy>>;
    // A type no group has: the name is written.
    static constexpr GroupTypeRummy kNoGroupType = static_cast<GroupTypeRummy>(0xff);

    // Sets every field of `state` from the live game, refilling its lists in place.
    // changedSeats[i] tells whether seat i differs from what state held before; groupTypes
    // belongs to state (the types its names were written from), kept with it from fill to fill.
    void FillSaveState(SaveStateRummy& state, std::vector<char>& changedSeats, GroupTypesKept& groupTypes);

    // The last record, kept so each save refills it without allocating; its text is the writer's.
    SaveStateRummy _record;
    std::size_t _storedSize = 0;  // the padded size of this game's records (PadToStoredSize)
    RecordTextKeeper _recordWriter;
    std::vector<char> _changedSeats;
    GroupTypesKept _groupTypes;
    std::vector<Card*> _deckCardList;
    std::optional<SaveStateRummy> _loaded;
    bool _continued = false;
};

}  // namespace table
