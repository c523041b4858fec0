# The mix buses' volumes are saved where the player's progress is, and the
# game's sounds are logged as they start: a tap on the tuning button, then
# the back button.
expect store VOLUME_ENGINE = <unset>
volume engine 40
volume music 0
volume master 100
expect store VOLUME_ENGINE = 40
expect store VOLUME_MUSIC = 0
expect store VOLUME_MASTER = 100
wait 1
print sounds
tap TuningButton
frames 2
tap TuningBackButton
frames 2
print sounds
print sounds
