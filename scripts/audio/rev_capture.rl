# Revving on the dyno for a capture of the sound: the stamina boost (through
# a rewarded advert) so the rev lasts, idle, full throttle up to the limiter
# and held there, then back to idle. The listens run at the wall clock's
# pace, so the capture's last 20 seconds are these, in this order.
ads rewarded ready
ads reward grant
wait 2
tap BoostStaminaButton
wait 11
listen 4
print text RpmText
press
listen 10
print text RpmText
release
listen 6
print text RpmText
