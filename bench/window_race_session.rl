# The measured session: three races from the garage, through the countdown,
# the drive and the result screen, and back. A fresh bike loses them (it
# has no upgrades) on the environment of the saved level.
frames 60
tap RaceButton
wait 17
tap LoseClaimButton
wait 2
tap RaceButton
wait 17
tap LoseClaimButton
wait 2
tap RaceButton
wait 17
