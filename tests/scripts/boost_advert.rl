# The stamina boost bought through a rewarded advert: the offer asks for the
# "rv_boost" advert; once it rewards, the offer gives way to the running
# indicator, which empties over 30 s and then gives the offer back.
ads rewarded ready
ads reward grant
# The ad network initialises half a second after start-up.
wait 2
expect active BoostStaminaOffer = true
tap BoostStaminaButton
expect active AdOverlay = true
wait 10
expect active AdOverlay = false
expect active BoostStaminaOffer = false
expect active BoostStaminaIndicator = true
expect active BoostIncomeOffer = true
wait 30
expect active BoostStaminaIndicator = false
expect active BoostStaminaOffer = true
print events
