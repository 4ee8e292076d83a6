// Requests the client stores send for their windows.
//  59 premium shop
//  75 noble coin purchase
//  80 library data
//  81 monster boost purchase
#include "protocol/ClientOpcode.h"
#include "protocol/Protocol.h"

// u8 kind (the opcode of the expected reply); u8 argument.
void Protocol::SendDataRequest(int kind, int argument) {
    NetMessage message;
    message.AddOpcode(ClientOpcode::DataRequest);
    message.AddByte(kind);
    message.AddByte(argument);
    connection->QueueMessage(message);
}

// No fields.
void Protocol::SendPremiumShopRequest() {
    NetMessage message;
    message.AddOpcode(ClientOpcode::PremiumShopRequest);
    connection->QueueMessage(message);
}

// u16 count.
void Protocol::SendLibraryOpcode75(int count) {
    NetMessage message;
    message.AddOpcode(ClientOpcode::NobleCoinPurchase);
    message.AddU16(count);
    connection->QueueMessage(message);
}

// String monster name; u8 boost kind; u16 currency item; u8 duration; u8 button.
void Protocol::SendLibraryOpcode81(const std::string& monster, int boostKind, int currencyItem, int duration,
                                   int button) {
    NetMessage message;
    message.AddOpcode(ClientOpcode::MonsterBoostPurchase);
    message.AddString(monster);
    message.AddByte(boostKind);
    message.AddU16(currencyItem);
    message.AddByte(duration);
    message.AddByte(button);
    connection->QueueMessage(message);
}
