#include "rules/UtilityRummy.h"

#include "rules/PlayerRummy.h"
#include "rules/RummyContext.h"

bool UtilityRummy::IsPureRun(std::span<Card* const> cards) { (void)cards;  return false; }
bool UtilityRummy::IsTrial(std::span<Card* const> cards) { (void)cards;  return false; }
bool UtilityRummy::IsPureRunOfThree(std::span<Card* const> sorted) { (void)sorted;  return false; }
bool UtilityRummy::IsPureRunForHuman(std::span<Card* const> sorted) { (void)sorted;  return false; }
bool UtilityRummy::IsPureRunForBot(std::span<Card* const> sorted) { (void)sorted;  return false; }
void UtilityRummy::SortCards(std::span<Card*> cards) { (void)cards;  }
void UtilityRummy::SortCardsByTypeAndNumOnly(std::span<Card*> cards) { (void)cards;  }
void UtilityRummy::SortCardsByPowerVal(std::span<Card*> cards) { (void)cards;  }
void UtilityRummy::SortCardsByNumOnly(std::span<Card*> cards) { (void)cards;  }
int UtilityRummy::CheckNotSelectedCardIndexInList(std::span<Card* const> cards, int powerVal, CardType type) { (void)cards; (void)powerVal; (void)type;  return NotFound; }
int UtilityRummy::CheckNotSelectedCardNumInList(std::span<Card* const> cards, int cardNum, CardType type) { (void)cards; (void)cardNum; (void)type;  return NotFound; }
int UtilityRummy::CheckNotSelectedCardIndexInList(std::span<Card* const> cards, int powerVal) { (void)cards; (void)powerVal;  return NotFound; }
int UtilityRummy::CheckCardIndexInList(std::span<Card* const> cards, int powerVal, CardType type) { (void)cards; (void)powerVal; (void)type;  return NotFound; }
bool UtilityRummy::CheckCardForTrial(std::span<Card* const> cards, const Card& card) { (void)cards; (void)card;  return false; }
void UtilityRummy::SetBotsGroupTypes(PlayerRummy& player) { (void)player;  }
void UtilityRummy::SetPlayersGroupType(PlayerRummy& human, RummyContext& context) { (void)human; (void)context;  }
