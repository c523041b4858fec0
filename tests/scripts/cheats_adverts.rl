# The advert entries set the local ad network's readiness as "ads rewarded
# ready|unready" does: with rewarded adverts never ready a boost offer's
# request fails at once (no advert shows, the offer stays), with them ready
# it shows the advert and its reward starts the boost.
ads reward grant
# The ad network initialises half a second after start-up.
wait 2
tap OpenCheatMenuButton
cheat "Rewarded adverts" unready
tap CheatCloseButton
tap BoostStaminaButton
expect active AdOverlay = false
expect active BoostStaminaOffer = true
tap OpenCheatMenuButton
cheat "Rewarded adverts" ready
tap CheatCloseButton
tap BoostStaminaButton
expect active AdOverlay = true
wait 10
expect active AdOverlay = false
expect active BoostStaminaIndicator = true
