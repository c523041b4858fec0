# "ads interstitial unready" holds every interstitial load back, so only the
# rewarded advert and the banner load.
ads interstitial unready
ads reward skip
wait 2
print events
ads interstitial ready
frames 1
print events
