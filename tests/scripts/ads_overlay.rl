# Every scene gets the advert overlay and the banner above the game. No
# advert is on screen after start-up, so the overlay stays hidden. The
# banner the toolkit asks for once the ad network initialised (half a
# second) shows once it loaded (a second later).
frames 1
expect active AdCanvas = true
print active AdOverlay
print active AdBanner
wait 1
print active AdBanner
wait 1
print active AdBanner
print text AdBannerText
print active AdOverlay
