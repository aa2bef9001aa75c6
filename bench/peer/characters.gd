# The character-motion workload of bench/engine/physics (Characters_*), written for the peer
# engine: walkers on a floor, each a capsule with a trigger sphere at chest height, walking
# circles; every step each walker moves and falls, the world steps, and every sphere asks what
# it overlaps. Run headless with --fixed-fps 50, so that each frame is one 0.02 s physics step
# taken as fast as the machine allows:
#   godot3-server --path PROJECT -s characters.gd --fixed-fps 50 -- COUNT WARMUP STEPS
# Prints "peer_step_us COUNT MEAN" (microseconds per frame over the measured steps).
extends SceneTree

const STEP = 0.02
const GRAVITY = -9.81
const FLOOR_HALF = 150.0
const RADIUS = 0.4
const HEIGHT = 1.8
const SKIN = 0.04
const REACH = 1.0
const REACH_HEIGHT = 1.0
const SPACING = 2.5
const SPEED = 3.0
const TURN = SPEED / 0.6

var walkers = []
var areas = []
var angles = []
var falls = []
var count = 10
var warmup = 50
var steps = 500
var frame = 0
var started = 0
var overlaps = 0

func _init():
	var args = OS.get_cmdline_args()
	var user = []
	var after = false
	for a in args:
		if after:
			user.append(a)
		elif a == "--":
			after = true
	if user.size() >= 1:
		count = int(user[0])
	if user.size() >= 2:
		warmup = int(user[1])
	if user.size() >= 3:
		steps = int(user[2])
	var world = Spatial.new()
	get_root().add_child(world)
	var floor_body = StaticBody.new()
	var floor_shape = CollisionShape.new()
	var box = BoxShape.new()
	box.extents = Vector3(FLOOR_HALF, 0.5, FLOOR_HALF)
	floor_shape.shape = box
	floor_body.add_child(floor_shape)
	floor_body.translation = Vector3(0, -0.5, 0)
	world.add_child(floor_body)
	for i in range(count):
		var body = KinematicBody.new()
		body.set("collision/safe_margin", SKIN)
		var shape = CollisionShape.new()
		var capsule = CapsuleShape.new()
		capsule.radius = RADIUS
		capsule.height = HEIGHT - 2.0 * RADIUS
		shape.shape = capsule
		# The capsule lies along its Z axis: stood up, its foot on the body's origin.
		shape.rotation_degrees = Vector3(90, 0, 0)
		shape.translation = Vector3(0, HEIGHT / 2.0, 0)
		body.add_child(shape)
		var area = Area.new()
		var sphere_shape = CollisionShape.new()
		var sphere = SphereShape.new()
		sphere.radius = REACH
		sphere_shape.shape = sphere
		area.add_child(sphere_shape)
		area.translation = Vector3(0, REACH_HEIGHT, 0)
		body.add_child(area)
		var side = 25
		body.translation = Vector3((i % side - side / 2) * SPACING, 0, (i / side - side / 2) * SPACING)
		world.add_child(body)
		walkers.append(body)
		areas.append(area)
		angles.append(0.7 * i)
		falls.append(0.0)

func _iteration(delta):
	frame += 1
	if frame == warmup:
		started = OS.get_ticks_usec()
	elif frame == warmup + steps:
		var mean = float(OS.get_ticks_usec() - started) / steps
		print("peer_step_us %d %.3f overlaps %d" % [count, mean, overlaps])
		quit()
		return true
	for i in range(walkers.size()):
		var body = walkers[i]
		angles[i] += TURN * STEP
		var fall = falls[i] + GRAVITY * STEP
		var v = Vector3(cos(angles[i]) * SPEED, fall, sin(angles[i]) * SPEED)
		body.move_and_slide(v, Vector3.UP)
		falls[i] = 0.0 if body.is_on_floor() else fall
		overlaps += areas[i].get_overlapping_bodies().size() + areas[i].get_overlapping_areas().size()
	return false
