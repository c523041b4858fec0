# The measured session: three races from the garage, through the countdown,
# the drive and the result screen, and back. A fresh game loses them (its
# bike has no upgrades), on the first level's environment.
frames 60
tap RaceButton
wait 13
tap LoseClaimButton
wait 2
tap RaceButton
wait 13
tap LoseClaimButton
wait 2
tap RaceButton
wait 13
