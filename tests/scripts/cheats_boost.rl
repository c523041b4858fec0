# A boost entry starts the boost as a watched boost advert does: its offer
# gives way to the running indicator, which empties over 30 s and then gives
# the offer back. No advert is asked for.
frames 2
expect active BoostStaminaOffer = true
tap OpenCheatMenuButton
cheat "Stamina boost"
frames 1
expect active BoostStaminaOffer = false
expect active BoostStaminaIndicator = true
expect active BoostIncomeOffer = true
cheat "Income boost"
frames 1
expect active BoostIncomeOffer = false
expect active BoostIncomeIndicator = true
expect active AdOverlay = false
wait 31
expect active BoostStaminaIndicator = false
expect active BoostStaminaOffer = true
