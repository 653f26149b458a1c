#include "app/Services.h"

namespace norvi {

Services::Services(Clock& clock, ServiceAddresses addresses, std::unique_ptr<SecretVault> vault)
    : clock(clock)
    , addresses(std::move(addresses))
    , vault(std::move(vault))
{
}

} // namespace norvi
