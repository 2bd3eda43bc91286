// How the table's cues write a card and a suit: "J♥", "10♠", "Hearts".
#pragma once
#include <string>

#include "cards/Card.h"

std::string cardText(Card::SUIT suit, Card::RANK rank);
std::string suitName(Card::SUIT suit);
bool isRedSuit(Card::SUIT suit);
