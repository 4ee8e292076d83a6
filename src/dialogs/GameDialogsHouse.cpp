// The house management window's requests, each leaving through the protocol.
#include "dialogs/GameDialogs.h"

#include "protocol/Protocol.h"

// Turns the house window's actions into protocol sends, or returns them all unset without a
// protocol. The lambdas copy the raw pointer, so the protocol must outlive the window.
HouseWindow::Requests GameDialogs::HouseWindowRequests() {
    HouseWindow::Requests requests;
    Protocol* protocol = parts.protocol;
    if (!protocol)
        return requests;
    requests.save = [protocol](const HouseSettings& settings) { protocol->SendHouseSettings(settings); };
    requests.abandon = [protocol] { protocol->SendHouseAbandon(); };
    requests.transfer = [protocol](const std::string& newOwner, uint32_t price) {
        protocol->SendHouseAddPerson(newOwner, price);
    };
    // Despite the name of the call, the number passed here is the decoration being bought.
    requests.buy = [protocol](uint32_t decoration) { protocol->SendHouseRemovePerson(decoration); };
    return requests;
}
