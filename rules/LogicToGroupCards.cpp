#include "rules/LogicToGroupCards.h"

#include "rules/PlayerRummy.h"
#include "rules/RummyContext.h"

void LogicToGroupCards::MakePossibleValidGroupOfList(CardsGroupRummy* cardGroup, PlayerRummy& player, bool useAllCardToMakeGroup) { (void)cardGroup; (void)player; (void)useAllCardToMakeGroup;  }
void LogicToGroupCards::FindAndMakeGroupOfTheList(CardsGroupRummy* cardGroup, GroupTypeRummy findingGroupType, PlayerRummy& player, bool useAllCardsToMakeValidGroup) { (void)cardGroup; (void)findingGroupType; (void)player; (void)useAllCardsToMakeValidGroup;  }
bool LogicToGroupCards::ValidGroupCanBeMade(std::span<Card* const> cards, GroupTypeRummy findingGroupType, const PlayerRummy& player, bool useAllCardsToMakeValidGroup) const { (void)cards; (void)findingGroupType; (void)player; (void)useAllCardsToMakeValidGroup;  return false; }
void LogicToGroupCards::MakeAGroupOf(CardListRummy tempListToAddAsGroup, CardsGroupRummy* cardGroup, GroupTypeRummy groupType, PlayerRummy& player, bool useAllCardsToMakeValidGroup) { (void)tempListToAddAsGroup; (void)cardGroup; (void)groupType; (void)player; (void)useAllCardsToMakeValidGroup;  }
CardListRummy LogicToGroupCards::GetPureRunFrom(std::span<Card* const> cardsOfSameType, bool tryToMakeGroupAsAKQJ) const { (void)cardsOfSameType; (void)tryToMakeGroupAsAKQJ;  return {}; }
CardListRummy LogicToGroupCards::GetImpureRunFrom(std::span<Card* const> cardsOfSameType, CardListRummy& jokerList, const PlayerRummy& player, bool userPowerValueForAce) const { (void)cardsOfSameType; (void)jokerList; (void)player; (void)userPowerValueForAce;  return {}; }
CardListRummy LogicToGroupCards::GetSetListsFrom(std::span<Card* const> cardListWithoutJoker, const CardListRummy& jokerList, Card* referenceCard, const PlayerRummy& player) const { (void)cardListWithoutJoker; (void)jokerList; (void)referenceCard; (void)player;  return {}; }
CardListRummy LogicToGroupCards::GetListOfSameTypeCardsNoJoker(std::span<Card* const> cardList, const Card& referenceCard, bool forPureRun) { (void)cardList; (void)referenceCard; (void)forPureRun;  return {}; }
bool LogicToGroupCards::PureRunIsFormed(CardsGroupRummy* cardGroup, Card* movingCard, PlayerRummy& player, bool theory) { (void)cardGroup; (void)movingCard; (void)player; (void)theory;  return false; }
bool LogicToGroupCards::ImpureRunIsFormed(CardsGroupRummy* cardGroup, Card* movingCard, PlayerRummy& player, bool theory) { (void)cardGroup; (void)movingCard; (void)player; (void)theory;  return false; }
bool LogicToGroupCards::SetIsFormed(CardsGroupRummy* cardGroup, Card* movingCard, PlayerRummy& player, bool theory) { (void)cardGroup; (void)movingCard; (void)player; (void)theory;  return false; }
void LogicToGroupCards::SplitTheGroupToValidGroups(CardsGroupRummy* cardGroup, Card* movingCard, PlayerRummy& player) { (void)cardGroup; (void)movingCard; (void)player;  }
void LogicToGroupCards::SplitRemainingInvalidGroupsToItsCardType(PlayerRummy& player) { (void)player;  }
void LogicToGroupCards::NameGroupAndUpdateAchieveStatus(CardsGroupRummy* groupOfCards, GroupTypeRummy groupType, PlayerRummy& player) { (void)groupOfCards; (void)groupType; (void)player;  }
void LogicToGroupCards::UpdateGameConditionsAchivement(PlayerRummy& player) { (void)player;  }
void LogicToGroupCards::SetIndexToGroupAndItsCards(PlayerRummy& player, bool markSelectedCards) { (void)player; (void)markSelectedCards;  }
bool LogicToGroupCards::AllCardsAreJoker(std::span<Card* const> cardList) { (void)cardList;  return false; }
bool LogicToGroupCards::ThisGroupConsistOfPureJoker(const CardsGroupRummy& group, bool pureJoker) { (void)group; (void)pureJoker;  return false; }
bool LogicToGroupCards::CardGroupIsSureToMakeSet(const CardsGroupRummy& cardGroup) { (void)cardGroup;  return false; }
bool LogicToGroupCards::ThisCardMadeGroup(std::span<Card* const> cardList, const Card* movedCard) { (void)cardList; (void)movedCard;  return false; }
void LogicToGroupCards::OrderHighToLow(std::span<Card*> cards) { (void)cards;  }
